#pragma once
// How the checker meets a player's desktop: whether a double-click gave it a console window of its
// own, and the default browser.

#include <filesystem>

namespace tolvane::check {

// Whether the console window is the program's own and shows its output, as when it was
// started from File Explorer: the window closes as soon as the program ends. Never on Linux.
bool ownsConsoleWindow();

// Opens the file with the program the system associates with it (a page: the default
// browser). Returns false when it cannot; does nothing and returns false on Linux.
bool openWithDefaultProgram(const std::filesystem::path& file);

} // namespace tolvane::check
