#pragma once
// Which bytes of text from outside (a player's file, a name typed on the command line) may be
// shown as themselves: printable ASCII and well-formed UTF-8 of visible characters; and the one
// walk through such bytes that every escaper makes.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tolvane::text {

// One character at the start of some bytes.
struct LeadingCharacter {
    std::uint32_t code = 0; // the code point (the byte itself when it is not UTF-8)
    std::size_t length = 1; // bytes it takes: 1 for ASCII or a byte that is not UTF-8
    bool visible = false;   // printable ASCII, or UTF-8 of a character that shows
};

// The mark a cut text ends with, in the reader's words: what it says for the number of bytes
// left out ("[... 5 more bytes]"). The caller's own, so that the mark speaks its language.
using CutMark = std::string (*)(std::size_t leftOut);

// The character the bytes (not empty) begin with: controls, bytes that are not well-formed
// UTF-8 and characters that show nothing or change how the text around them is shown
// (invisible, direction-changing, the byte-order mark) are not visible.
LeadingCharacter leadingCharacter(std::string_view bytes);

// The value in upper-case hexadecimal, with leading zeros up to `digits` digits: 0xA, 2 -> "0A".
std::string upperHex(std::uint32_t value, std::size_t digits);

// Goes through `bytes` one character at a time, at most `width` characters, handing each
// visible one to `visible(code, its bytes)` and each byte of every other to `hidden(byte)`.
// Returns how many of the bytes it went through: fewer than all when the width cut them.
template <typename Visible, typename Hidden>
std::size_t forEachCharacter(std::string_view bytes, std::size_t width, Visible visible,
                             Hidden hidden) {
    std::size_t at = 0;
    for (std::size_t shown = 0; at < bytes.size() && shown < width; ++shown) {
        const LeadingCharacter character = leadingCharacter(bytes.substr(at));
        if (character.visible) {
            visible(character.code, bytes.substr(at, character.length));
        } else {
            for (std::size_t k = 0; k < character.length; ++k) {
                hidden(static_cast<unsigned char>(bytes[at + k]));
            }
        }
        at += character.length;
    }
    return at;
}

} // namespace tolvane::text
