#include "NumberText.h"

#include "Natives.h"

#include <array>
#include <charconv>

namespace tolvane::simtool {

std::string fixed(double value, int decimals) {
    std::array<char, 64> digits{};
    const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), value,
                                      std::chars_format::fixed, decimals);
    std::string text(digits.data(), result.ptr);
    // A value that rounds to zero keeps no sign, so tiny noise cannot change a file's bytes.
    if (text.starts_with('-') && text.find_first_not_of("-0.") == std::string::npos) {
        text.erase(0, 1);
    }
    return text;
}

std::string seconds(sim::Millis at) {
    return fixed(static_cast<double>(at) / 1000.0, 3);
}

std::string hex(std::uint64_t word) {
    return sim::hexWord(word);
}

} // namespace tolvane::simtool
