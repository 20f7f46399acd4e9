/*
 * Takes the first character off some bytes and judges whether it can be shown as it is.
 * leadingCharacter settles ASCII itself and passes other bytes to decodeUtf8, which checks the
 * sequence and asks isHidden about its code point. A byte that starts no well-formed sequence
 * comes back alone, as not visible.
 */
#include "VisibleText.h"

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

// The code point of the well-formed UTF-8 sequence of two to four bytes at the start of
// `bytes`, with its length; length 0 when there is none.
LeadingCharacter decodeUtf8(std::string_view bytes) {
    const auto at = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = at(0);
    std::size_t length = 0;
    std::uint32_t code = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
        // The narrower second byte keeps out overlong forms (after E0, F0), surrogates (after ED)
        // and code points above U+10FFFF (after F4).
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return {lead, 0, false};
    }
    if (bytes.size() < length) {
        return {lead, 0, false};
    }
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char next = at(i);
        if (next < (i == 1 ? low : 0x80) || next > (i == 1 ? high : 0xBF)) {
            return {lead, 0, false};
        }
        // For D1 81, 0x11 shifted by six is 0x440, and the low bits 0x01 make it U+0441.
        code = (code << 6) | (next & 0x3F);
    }
    return {code, length, !isHidden(code)};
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
    const LeadingCharacter decoded = decodeUtf8(bytes);
    // Length 0 becomes 1, since forEachCharacter advances by it and would otherwise stay on this
    // byte forever.
    return decoded.length == 0 ? LeadingCharacter{byte, 1, false} : decoded;
}

} // namespace tolvane::text
