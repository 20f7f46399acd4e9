#include "HtmlText.h"

#include "TextFormat.h"
#include "VisibleText.h"

#include <cstdint>

namespace tolvane {

namespace {

constexpr char hexDigits[] = "0123456789ABCDEF";

constexpr std::string_view byteMarkOpen = "<span class=\"byte\">";
constexpr std::string_view byteMarkClose = "</span>";

// Appends \xNN, inside the mark of the bytes just before it when there are such.
void appendHexByte(std::string& out, unsigned char byte) {
    if (out.ends_with(byteMarkClose)) {
        out.resize(out.size() - byteMarkClose.size());
    } else {
        out += byteMarkOpen;
    }
    out += "\\x";
    out += hexDigits[byte >> 4];
    out += hexDigits[byte & 0xF];
    out += byteMarkClose;
}

void appendReference(std::string& out, std::uint32_t code) {
    std::string digits;
    for (; code != 0; code >>= 4) {
        digits.insert(digits.begin(), hexDigits[code & 0xF]);
    }
    out += "&#x" + digits + ";";
}

void appendVisible(std::string& out, std::uint32_t code) {
    switch (code) {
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
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else {
            appendReference(out, code);
        }
    }
}

} // namespace

std::string htmlText(std::string_view bytes) {
    return htmlTextCut(bytes, bytes.size() + 1);
}

std::string htmlTextCut(std::string_view bytes, std::size_t width) {
    std::string out;
    out.reserve(bytes.size());
    std::size_t shown = 0;
    std::size_t i = 0;
    for (; i < bytes.size() && shown < width; ++shown) {
        const LeadingCharacter character = leadingCharacter(bytes.substr(i));
        if (character.visible) {
            appendVisible(out, character.code);
        } else {
            for (std::size_t k = 0; k < character.length; ++k) {
                appendHexByte(out, static_cast<unsigned char>(bytes[i + k]));
            }
        }
        i += character.length;
    }
    if (i < bytes.size()) {
        out +=
            "<span class=\"cut\">[... " + text::counted(bytes.size() - i, "more byte") + "]</span>";
    }
    return out;
}

} // namespace tolvane
