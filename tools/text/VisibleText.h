#pragma once
// Which bytes of text from outside (a player's file, a name typed on the command line) may be
// shown as themselves: printable ASCII and well-formed UTF-8 of visible characters.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tolvane {

// One character at the start of some bytes.
struct LeadingCharacter {
    std::uint32_t code = 0; // the code point (the byte itself when it is not UTF-8)
    std::size_t length = 1; // bytes it takes: 1 for ASCII or a byte that is not UTF-8
    bool visible = false;   // printable ASCII, or UTF-8 of a character that shows
};

// The character the bytes (not empty) begin with: controls, bytes that are not well-formed
// UTF-8 and characters that show nothing or change how the text around them is shown
// (invisible, direction-changing, the byte-order mark) are not visible.
LeadingCharacter leadingCharacter(std::string_view bytes);

} // namespace tolvane
