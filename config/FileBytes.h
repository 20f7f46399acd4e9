#pragma once
// Reads a whole file as raw bytes; what the bytes mean is for the caller to decide.

#include <filesystem>
#include <optional>
#include <string>

namespace tolvane {

// Every byte of the named file, or nothing when it cannot be opened for reading. A read error
// ends the bytes where it happened.
std::optional<std::string> readFileBytes(const char* fileName);

// The same for a path that may hold any character, as the tools take them from a command line.
std::optional<std::string> readFileBytes(const std::filesystem::path& file);

} // namespace tolvane
