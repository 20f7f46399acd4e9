#pragma once
// Where the running program's own file lies, which is not the current directory.

#include <filesystem>
#include <optional>

namespace tolvane::sim {

// The file of the running program, or nothing when the system does not tell it.
std::optional<std::filesystem::path> programFile();

// The folder that holds the running program's file; the current directory when the system does
// not tell where that is.
std::filesystem::path programFolder();

} // namespace tolvane::sim
