#include "TerminalText.h"

#include "TextFormat.h"
#include "VisibleText.h"

namespace tolvane::text {

namespace {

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
        out += "\\x" + upperHex(byte, 2);
    }
}

} // namespace

std::string terminalText(std::string_view bytes) {
    return terminalTextCut(bytes, bytes.size() * 4 + 1);
}

std::string terminalTextCut(std::string_view bytes, std::size_t width) {
    std::string out;
    out.reserve(bytes.size());
    const std::size_t walked = forEachCharacter(
        bytes, width, [&out](std::uint32_t, std::string_view shown) { out.append(shown); },
        [&out](unsigned char byte) { appendEscaped(out, byte); });
    if (walked < bytes.size()) {
        out += " [... " + text::counted(bytes.size() - walked, "more byte") + "]";
    }
    return out;
}

} // namespace tolvane::text
