#include "Translation.h"

namespace tolvane::language {

std::string_view tr(std::string_view english) {
    return english;
}

std::string_view trn(std::string_view singular, std::string_view plural, std::uint64_t count) {
    return count == 1 ? singular : plural;
}

} // namespace tolvane::language
