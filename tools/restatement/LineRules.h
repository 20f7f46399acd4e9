#pragma once
// The settings file's line rules, stated again byte by byte and apart from the plugin's reader, so
// that the fuzzer and the explorer can hold that reader to them: no code of the reader is shared.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane::restatement {

// The lines of a settings file: the text ends at the first Ctrl-Z, CR LF reads as LF, every LF
// ends a line, and what follows the last LF is the last line (empty after a final LF).
std::vector<std::string> fileLines(std::string_view bytes);

// Pieces of the text between delimiters: a piece begins at every byte that follows the start or
// a delimiter, and runs until the next delimiter, which it consumes, or the end.
std::vector<std::string> pieces(std::string_view text, char delimiter);

// One or more bytes, every one of them '0' to '9'.
bool digitsOnly(std::string_view text);

// The value of a run of digits, or nothing when it exceeds what a setting holds (2147483647).
std::optional<std::int32_t> settingValue(std::string_view digits);

// What reading one line does.
struct LineReading {
    enum class Effect {
        None,           // empty, a comment or a header
        Assigns,        // name=digits with a value a setting holds
        RejectedFormat, // not two pieces around '='
        RejectedNumber, // two pieces, but the value is no number a setting holds
    };
    Effect effect = Effect::None;
    std::string name;       // Assigns: the name as written
    std::int32_t value = 0; // Assigns: its value
};

// What reading this line (without its line feed) does: nothing for an empty line and one that
// begins with '/', ';', '[' or a backslash, an assignment, or a rejection that the reader logs.
LineReading readLine(const std::string& line);

} // namespace tolvane::restatement
