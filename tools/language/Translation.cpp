#include "Translation.h"

#include "TextFormat.h"

namespace tolvane::language {

std::string_view tr(std::string_view english) {
    return english;
}

std::string_view trn(std::string_view singular, std::string_view plural, std::uint64_t count) {
    return count == 1 ? singular : plural;
}

std::string groupedNumber(std::uint64_t number) {
    return text::groupedNumber(number);
}

std::string listed(std::span<const std::string> parts) {
    return text::listed(parts);
}

} // namespace tolvane::language
