#pragma once
// Where the running program's own file lies, which is not the current directory.

#include <filesystem>
#include <optional>

namespace tolvane {

// The file of the running program, or nothing when the system does not tell it.
std::optional<std::filesystem::path> programFile();

} // namespace tolvane
