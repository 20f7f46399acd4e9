#pragma once
// Why a file could not be written, in plain words: a full disk is named as such, never as the
// "Input/output error" a stream reports for every failure.

#include <filesystem>
#include <string>
#include <system_error>

namespace tolvane::files {

// The system's error of the write that failed just now (errno, which the C library's streams
// leave set), or an input/output error when it left none.
std::error_code lastWriteError();

// The reason, as the end of "cannot write FILE: ...": "no space left on the device".
std::string writeFailureReason(const std::error_code& error);

// Removes `file` when it is a regular file (what a failed write of ours left), never anything
// else that may have come to bear its name (a device, a link to another file); quietly.
void removePartialFile(const std::filesystem::path& file);

} // namespace tolvane::files
