/*
 * Makes bytes printable on a terminal. Both public functions go through appendTerminalText, which
 * copies visible characters as they came and sends other bytes to appendEscaped. The number of
 * bytes it reports back tells terminalTextCut whether a mark is due.
 */
#include "TerminalText.h"

#include "VisibleText.h"

namespace tolvane::text {

namespace {

// The escape byte 1B comes out as the four characters \x1B, so it cannot start a control sequence.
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

// The bytes as terminalText shows them, at most `width` characters; how many bytes it went
// through.
std::size_t appendTerminalText(std::string& out, std::string_view bytes, std::size_t width) {
    return forEachCharacter(
        bytes, width, [&out](std::uint32_t, std::string_view shown) { out.append(shown); },
        [&out](unsigned char byte) { appendEscaped(out, byte); });
}

} // namespace

std::string terminalText(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    appendTerminalText(out, bytes, bytes.size());
    return out;
}

std::string terminalTextCut(std::string_view bytes, std::size_t width, CutMark mark) {
    std::string out;
    out.reserve(bytes.size());
    const std::size_t walked = appendTerminalText(out, bytes, width);
    if (walked < bytes.size()) {
        // The blank and the mark come on top of `width`, so the result can be longer than that.
        out += ' ' + mark(bytes.size() - walked);
    }
    return out;
}

} // namespace tolvane::text
