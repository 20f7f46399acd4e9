#pragma once
// The plugin's only diagnostic output: "Tolvane.log" in the current directory, one stamped line
// per message. The file is opened and closed around every line, so each line is on disk when
// logMessage returns and nothing holds the file between messages.

#include <string>

namespace tolvane {

// The log's name, in the current directory.
inline constexpr const char* logFileName = "Tolvane.log";

// Appends one line, stamped with the local time of the call, carrying this zero-terminated text;
// when the file cannot be opened the message is dropped without a word.
void logMessage(const char* message);

// Appends one line carrying the text of this string, as the zero-terminated form does.
void logMessage(std::string message);

} // namespace tolvane
