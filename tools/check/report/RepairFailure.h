#pragma once
// Why a repaired file was not written, in the checker's words: the player's sentence for each
// failure that files::replaceKeepingBackup reports.

#include "ReplaceFile.h"

#include <filesystem>
#include <string>

namespace tolvane::check {

// The path as UTF-8 text: a folder name the narrow character set of Windows cannot hold must
// not end the check.
std::string utf8Path(const std::filesystem::path& path);

// Why the repair of `file` was not written, in a sentence of the language in use that names the
// file and says it was left as it was; empty for ReplaceFailure::none.
std::string replaceFailureText(files::ReplaceFailure failure, const std::filesystem::path& file);

} // namespace tolvane::check
