#pragma once
// Why a file could not be written, in plain words: a full disk is named as such, never as the
// "Input/output error" a stream reports for every failure.

#include <filesystem>
#include <string>
#include <system_error>

namespace tolvane::files {

// Forgets the system's last error, so that lastWriteError tells only what comes after.
void clearWriteError();

// The system's error of the write of `file` that failed since clearWriteError: on Windows the
// system's own last error where it names a full or write-protected disk or a refusal, else
// errno; an input/output error when neither tells. A disk left with less room than a block of
// writing is full whatever they say: the C library's streams do not always leave the reason
// (under Wine, errno is then another call's).
std::error_code lastWriteError(const std::filesystem::path& file);

// The reason, as the end of "cannot write FILE: ...": "no space left on the device".
std::string writeFailureReason(const std::error_code& error);

// Removes `file` when it is a regular file (what a failed write of ours left), never anything
// else that may have come to bear its name (a device, a link to another file); quietly.
void removePartialFile(const std::filesystem::path& file);

} // namespace tolvane::files
