#pragma once
// The small pieces of text that the findings about a settings file look at and quote.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tolvane::check {

// UTF-8's byte-order mark, which an editor may put before the first line.
inline constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

// Byte 0x1A (Ctrl-Z), which ends the text for the plugin: it reads nothing after it.
inline constexpr char endOfText = '\x1A';

// The bytes that count as blanks around a name or a value.
inline constexpr std::string_view blanks = " \t\v\f\r";

bool isBlank(char byte);

bool isDigit(char byte);

// Cuts the blanks at either end off the text; whether there were any.
bool trimBlanks(std::string_view& text);

// The value a switch word stands for: 1 for "yes", "true" and "on", 0 for "no", "false" and
// "off", in any case; none for any other text.
std::optional<std::int32_t> switchWordValue(std::string_view word);

// Whether the text is digits, one "." or "," and more digits: a number with decimals.
bool isDecimal(std::string_view value);

// A name of the player's in quotes, shown as a terminal may show it and cut when long.
std::string quoted(std::string_view name);

} // namespace tolvane::check
