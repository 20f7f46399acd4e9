/*
 * Turns arbitrary bytes into ASCII-only HTML, so the result reads the same whatever encoding the
 * page declares. htmlText walks the input once: bytes below 0x80 are escaped singly, while others
 * are tried as UTF-8 and written as numeric references. Malformed bytes and characters a reader
 * could not see become marked hex escapes, so no input byte vanishes silently.
 */
#include "HtmlText.h"

#include <cstdint>

namespace tolvane {

namespace {

constexpr char hexDigits[] = "0123456789ABCDEF";

// The span tells an escaped byte from a literal backslash and x in the input, which pass through
// as plain text.
void appendHexByte(std::string& out, unsigned char byte) {
    out += "<span class=\"byte\">\\x";
    out += hexDigits[byte >> 4];
    out += hexDigits[byte & 0xF];
    out += "</span>";
}

void appendAscii(std::string& out, unsigned char byte) {
    switch (byte) {
    case '&':
        out += "&amp;";
        return;
    case '<':
        out += "&lt;";
        return;
    case '>':
        out += "&gt;";
        return;
    case '"':
        out += "&quot;";
        return;
    case '\'':
        out += "&#39;";
        return;
    default:
        // Tab, line feed and 0x7F take the escape too: a tab shows as \x09.
        if (byte >= 0x20 && byte < 0x7F) {
            out += static_cast<char>(byte);
        } else {
            appendHexByte(out, byte);
        }
    }
}

// Characters that show nothing or change how the text around them is shown.
bool isHidden(std::uint32_t code) {
    // The last 16-bit range includes U+FFFD, so a replacement character already in the input shows
    // as \xEF\xBF\xBD.
    return code < 0xA0 || code == 0xAD || (code >= 0x200B && code <= 0x200F) ||
           (code >= 0x2028 && code <= 0x202E) || (code >= 0x2060 && code <= 0x206F) ||
           code == 0xFEFF || (code >= 0xFFF0 && code <= 0xFFFF) ||
           (code >= 0xE0000 && code <= 0xE007F);
}

struct Decoded {
    std::uint32_t code = 0;
    std::size_t length = 0; // 0: not well-formed UTF-8
};

// The code point the well-formed UTF-8 sequence at the start of `bytes` encodes, if it is one
// of two to four bytes.
Decoded decodeUtf8(std::string_view bytes) {
    const auto at = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = at(0);
    std::size_t length = 0;
    std::uint32_t code = 0;
    // Bounds for the second byte only. Leads E0 and F0 raise the lower one to refuse overlong
    // forms; ED lowers the upper one to refuse surrogates, and F4 to stop at U+10FFFF.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return {};
    }
    if (bytes.size() < length) {
        return {};
    }
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char next = at(i);
        if (next < (i == 1 ? low : 0x80) || next > (i == 1 ? high : 0xBF)) {
            return {};
        }
        // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        code = (code << 6) | (next & 0x3F);
    }
    return {code, length};
}

// Needs a nonzero code, since zero would yield no digits; isHidden already diverts everything
// below 0xA0.
void appendReference(std::string& out, std::uint32_t code) {
    std::string digits;
    for (; code != 0; code >>= 4) {
        digits.insert(digits.begin(), hexDigits[code & 0xF]);
    }
    out += "&#x" + digits + ";";
}

} // namespace

std::string htmlText(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte < 0x80) {
            appendAscii(out, byte);
            ++i;
            continue;
        }
        const Decoded decoded = decodeUtf8(bytes.substr(i));
        if (decoded.length == 0) {
            // Only one byte is consumed, so a valid character right after a broken lead survives:
            // E2 41 gives \xE2, then A.
            appendHexByte(out, byte);
            ++i;
            continue;
        }
        if (isHidden(decoded.code)) {
            for (std::size_t k = 0; k < decoded.length; ++k) {
                appendHexByte(out, static_cast<unsigned char>(bytes[i + k]));
            }
        } else {
            appendReference(out, decoded.code);
        }
        i += decoded.length;
    }
    return out;
}

} // namespace tolvane
