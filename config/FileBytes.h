#pragma once
// Reads a whole file as raw bytes; what the bytes mean is for the caller to decide.

#include <optional>
#include <string>

namespace tolvane {

// Every byte of the named file, or nothing when it cannot be opened for reading. A read error
// ends the bytes where it happened.
std::optional<std::string> readFileBytes(const char* fileName);

} // namespace tolvane
