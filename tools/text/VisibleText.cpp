#include "VisibleText.h"

#include <utf8cpp/utf8.h>

namespace tolvane::text {

namespace {

// Characters that show nothing or change how the text around them is shown.
bool isHidden(std::uint32_t code) {
    // ASCII is settled before this is asked, so the first test serves to catch U+0080 to U+009F.
    return code < 0xA0 || code == 0xAD || (code >= 0x200B && code <= 0x200F) ||
           (code >= 0x2028 && code <= 0x202E) || (code >= 0x2060 && code <= 0x206F) ||
           code == 0xFEFF || (code >= 0xFFF0 && code <= 0xFFFF) ||
           (code >= 0xE0000 && code <= 0xE007F);
}

} // namespace

std::string upperHex(std::uint32_t value, std::size_t digits) {
    constexpr std::string_view hexDigits = "0123456789ABCDEF";
    std::string text;
    // `digits` is a minimum, so a longer value is not cut: 0x1F600 with 4 gives "1F600".
    for (; value != 0 || text.size() < digits; value >>= 4) {
        text.insert(text.begin(), hexDigits[value & 0xF]);
    }
    return text;
}

LeadingCharacter leadingCharacter(std::string_view bytes) {
    const auto byte = static_cast<unsigned char>(bytes.front());
    if (byte < 0x80) {
        return {byte, 1, byte >= 0x20 && byte < 0x7F};
    }
    // utfcpp's decoder behind utf8::next, without its exception: it takes only well-formed
    // UTF-8 (no overlong form, surrogate or code point past U+10FFFF, no sequence cut short).
    auto end = bytes.begin();
    std::uint32_t code = 0;
    if (utf8::internal::validate_next(end, bytes.end(), code) != utf8::internal::UTF8_OK) {
        return {byte, 1, false};
    }
    return {code, static_cast<std::size_t>(end - bytes.begin()), !isHidden(code)};
}

} // namespace tolvane::text
