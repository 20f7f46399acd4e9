#pragma once
// Why a file was not written, in the checker's words: the player's sentence for each failure
// that files::replaceKeepingBackup reports, and for a report page refused its place.

#include "OneStepWrite.h"
#include "ReplaceFile.h"

#include <filesystem>
#include <optional>
#include <string>

namespace tolvane::check {

// The path as UTF-8 text: a folder name the narrow character set of Windows cannot hold must
// not end the check.
std::string utf8Path(const std::filesystem::path& path);

// Why the repair of `file` was not written, in a sentence of the language in use that names the
// file and says it was left as it was; empty for ReplaceFailure::none.
std::string replaceFailureText(files::ReplaceFailure failure, const std::filesystem::path& file);

// Why the report page `page` was not written where it would take the place of `keptFile` (a
// file of the plugin, the settings file or a backup of it); both names as shown.
std::string keptFileRefusal(const std::string& page, const std::string& keptFile);

// Why the report page `page` (as shown) was not written under a name that the plugin's files,
// the settings file or its backups go by.
std::string keptNameRefusal(const std::string& page);

// Why the report page `page` (as shown) was refused its place: a link, or no file; none for
// the other failures, which are no refusal.
std::optional<std::string> pageRefusal(files::OneStepFailure failure, const std::string& page);

} // namespace tolvane::check
