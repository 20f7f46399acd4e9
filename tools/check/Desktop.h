#pragma once
// How the checker meets a player's desktop: whether a double-click gave it a console window of its
// own, and the default browser.

#include <filesystem>
#include <istream>

namespace tolvane::check {

// Whether the console window is the program's own and shows its output, as when it was
// started from File Explorer: the window closes as soon as the program ends. Never on Linux.
bool ownsConsoleWindow();

// The standard input as UTF-8 text: on Windows, when it is a console, what is typed is read as
// the characters typed whatever the console's input code page ("да" stays "да"); the standard
// input itself otherwise, and on Linux. Lives as long as the program.
std::istream& typedInput();

// Opens the file with the program the system associates with it (a page: the default
// browser). Returns false when it cannot; does nothing and returns false on Linux.
bool openWithDefaultProgram(const std::filesystem::path& file);

} // namespace tolvane::check
