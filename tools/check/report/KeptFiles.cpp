/*
 * Decides whether writing a report page would replace a file that has to stay. keptFileAt first
 * compares the page's name alone, then, for a page that already exists, compares its file identity
 * with a list gathered from the folders at that moment. The first test covers names not yet in
 * use, the second a link or other spelling that leads to a kept file.
 */
#include "KeptFiles.h"

#include "FileIdentity.h"
#include "Installation.h"
#include "LogFile.h"
#include "SettingsTable.h"
#include "TextFormat.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <system_error>

namespace tolvane::check {

namespace fs = std::filesystem;

namespace {

// The name in lower case, as Windows compares names.
std::string lowerName(const fs::path& name) {
    // Going through UTF-8 avoids a conversion to the narrow character set, which can fail for some
    // names.
    const std::u8string text = name.u8string();
    std::string lower(text.begin(), text.end());
    std::ranges::transform(lower, lower.begin(), text::lowerAscii);
    return lower;
}

// The names the plugin and the script hook look for beside the game.
std::vector<std::string> pluginFileNames() {
    return {std::string(pluginName), std::string(hookName), std::string(settingsFileName),
            logFileName};
}

// Every file a page must not take the place of that exists now.
std::vector<fs::path> keptFilesPresent(const KeptFiles& kept) {
    std::vector<fs::path> present;
    std::vector<fs::path> folders = kept.folders;
    if (kept.settings) {
        present.push_back(*kept.settings);
        const fs::path folder = kept.settings->parent_path();
        // A bare file name has an empty parent path, which cannot be listed; "." stands for the
        // current folder.
        folders.push_back(folder.empty() ? fs::path(".") : folder);
        std::error_code failed;
        // With the error code, a folder that cannot be listed ends the loop instead of throwing.
        for (fs::directory_iterator entry(folders.back(), failed), end; !failed && entry != end;
             entry.increment(failed)) {
            if (isBackupName(kept.settings->filename(), entry->path().filename())) {
                present.push_back(entry->path());
            }
        }
    }
    for (const fs::path& folder : folders) {
        for (const std::string& name : pluginFileNames()) {
            present.push_back(folder / name);
        }
    }
    if (kept.program) {
        present.push_back(*kept.program);
    }
    return present;
}

} // namespace

bool isBackupName(const fs::path& fileName, const fs::path& name) {
    const std::string backup = lowerName(fileName) + ".bak";
    const std::string candidate = lowerName(name);
    if (candidate == backup) {
        return true;
    }
    // For "a.ini", "a.ini.bak.12" leaves "12" and matches, while "a.ini.bak2", "a.ini.bak." and
    // "a.ini.bak.old" do not.
    if (!candidate.starts_with(backup + '.')) {
        return false;
    }
    const std::string_view number = std::string_view(candidate).substr(backup.size() + 1);
    return !number.empty() && number.find_first_not_of("0123456789") == std::string_view::npos;
}

std::optional<fs::path> keptFileAt(const fs::path& page, const KeptFiles& kept) {
    const std::string name = lowerName(page.filename());
    const std::vector<std::string> pluginNames = pluginFileNames();
    if (std::ranges::any_of(pluginNames, [&name](const std::string& pluginFile) {
            return lowerName(pluginFile) == name;
        })) {
        // Refused by name in any folder, even when no such file exists yet.
        return page;
    }
    if (kept.settings && (name == lowerName(kept.settings->filename()) ||
                          isBackupName(kept.settings->filename(), page.filename()))) {
        return page;
    }
    if (!files::identityOf(page)) {
        return std::nullopt;
    }
    for (const fs::path& file : keptFilesPresent(kept)) {
        if (files::sameFile(page, file)) {
            // Returns the kept file's own path, not the page's, so the caller can tell which file
            // is at stake.
            return file;
        }
    }
    return std::nullopt;
}

} // namespace tolvane::check
