#pragma once
// The lines of a settings file as a repair writes them, so that the check, the repair and the
// page number a line alike: the plugin ends lines at line feeds only, but an editor also ends
// one at a carriage return alone, and so does the repair, which puts a line feed after it. Only
// in a comment, whose bytes a repair keeps, does the numbering keep the plugin's.

#include <cstddef>
#include <map>
#include <set>
#include <string_view>
#include <vector>

namespace tolvane::check {

// Whether more lines of the text end with a carriage return alone (CR, as on old Macs) than
// with a line feed: what an editor shows as lines, the plugin reads as one.
bool endsLinesWithCarriageReturns(std::string_view bytes);

// Whether the repair ends a line at each carriage return inside it (the line as the plugin cuts
// it, without its line end): in a file that ends its lines with carriage returns alone
// (`fileEndsLinesSo`), and in any line the plugin does not take as a comment, an empty line or
// a header, whose bytes are kept as they are.
bool breaksAtCarriageReturns(std::string_view line, bool fileEndsLinesSo);

// For the lines at these indices (0 for the first) as the plugin cuts `text`, the number of the
// line each begins on once each line that breaksAtCarriageReturns names is broken there (1 for
// the first); the index one past the last line gives the number of the line after it. Found in
// one walk that keeps nothing of each line; an index further on gets none.
std::map<std::size_t, std::size_t> shownLineStartsAt(std::string_view text,
                                                     const std::set<std::size_t>& indices);

// The number of the shown line (as shownLineStartsAt counts) that holds the byte at `offset` of
// `text`; after the byte 0x1A that ends what the plugin reads, each line feed begins a line.
std::size_t shownLineOfByte(std::string_view text, std::size_t offset);

} // namespace tolvane::check
