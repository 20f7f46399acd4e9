#include "TerminalText.h"

#include "TextFormat.h"
#include "VisibleText.h"

namespace tolvane {

namespace {

constexpr char hexDigits[] = "0123456789ABCDEF";

void appendEscaped(std::string& out, unsigned char byte) {
    switch (byte) {
    case '\t':
        out += "\\t";
        return;
    case '\r':
        out += "\\r";
        return;
    case '\n':
        out += "\\n";
        return;
    default:
        out += "\\x";
        out += hexDigits[byte >> 4];
        out += hexDigits[byte & 0xF];
    }
}

} // namespace

std::string terminalText(std::string_view bytes) {
    return terminalTextCut(bytes, bytes.size() * 4 + 1);
}

std::string terminalTextCut(std::string_view bytes, std::size_t width) {
    std::string out;
    out.reserve(bytes.size());
    std::size_t shown = 0;
    std::size_t i = 0;
    for (; i < bytes.size() && shown < width; ++shown) {
        const LeadingCharacter character = leadingCharacter(bytes.substr(i));
        if (character.visible) {
            out.append(bytes.substr(i, character.length));
        } else {
            for (std::size_t k = 0; k < character.length; ++k) {
                appendEscaped(out, static_cast<unsigned char>(bytes[i + k]));
            }
        }
        i += character.length;
    }
    if (i < bytes.size()) {
        out += " [... " + text::counted(bytes.size() - i, "more byte") + "]";
    }
    return out;
}

} // namespace tolvane
