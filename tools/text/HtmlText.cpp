/*
 * Builds HTML text from bytes by two routes. htmlText and htmlTextCut share appendPageText, whose
 * walk hands decoded characters to appendVisible and the other bytes to appendHexByte, both adding
 * to one output string. htmlMessage escapes the program's own wording instead, the words of a cut
 * mark among them.
 */
#include "HtmlText.h"

#include "VisibleText.h"

#include <cstdint>

namespace tolvane::text {

namespace {

constexpr std::string_view byteMarkOpen = "<span class=\"byte\">";
constexpr std::string_view byteMarkClose = "</span>";

// Appends \xNN, inside the mark of the bytes just before it when there are such.
void appendHexByte(std::string& out, unsigned char byte) {
    // The output itself records whether a byte mark has just ended: its closing tag is taken off
    // and the new byte goes inside, so 01 02 share one mark. Input text cannot imitate that tag,
    // because appendVisible has already turned its '<' into a reference.
    if (out.ends_with(byteMarkClose)) {
        out.resize(out.size() - byteMarkClose.size());
    } else {
        out += byteMarkOpen;
    }
    out += "\\x" + upperHex(byte, 2);
    out += byteMarkClose;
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
            out += "&#x" + upperHex(code, 1) + ";";
        }
    }
}

// The bytes as htmlText shows them, at most `width` characters; how many bytes it went through.
std::size_t appendPageText(std::string& out, std::string_view bytes, std::size_t width) {
    return forEachCharacter(
        bytes, width, [&out](std::uint32_t code, std::string_view) { appendVisible(out, code); },
        [&out](unsigned char byte) { appendHexByte(out, byte); });
}

} // namespace

std::string htmlText(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    appendPageText(out, bytes, bytes.size());
    return out;
}

// Quotes pass unchanged, so the result does not belong in an attribute value. Going byte by byte
// cannot damage UTF-8, as its multi-byte sequences hold no byte below 0x80.
std::string htmlMessage(std::string_view message) {
    std::string out;
    out.reserve(message.size());
    for (const char byte : message) {
        switch (byte) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        default:
            out += byte;
        }
    }
    return out;
}

std::string htmlTextCut(std::string_view bytes, std::size_t width, CutMark mark) {
    std::string out;
    out.reserve(bytes.size());
    const std::size_t walked = appendPageText(out, bytes, width);
    // The mark is asked for only when something was left out, and it counts source bytes: 10 bytes
    // with 4 walked give it 6.
    if (walked < bytes.size()) {
        out += "<span class=\"cut\">" + htmlMessage(mark(bytes.size() - walked)) + "</span>";
    }
    return out;
}

} // namespace tolvane::text
