/*
 * Gathers what a game folder shows of the plugin: its log, the loader's log, the settings file's
 * last write, the plugin file's facts and the loader's files. The two log readers share one
 * opening step, which settles the state and the reason before any byte is read, and then stream
 * the open file into its parser. A log that cannot be read comes back as a state, so the rest of
 * the evidence is still gathered.
 */
#include "LogFiles.h"

#include "DllHeader.h"
#include "LogFile.h"
#include "SystemFile.h"

#include <chrono>
#include <ctime>
#include <fstream>
#include <random>
#include <string>
#include <system_error>

namespace tolvane::check {

namespace {

namespace fs = std::filesystem;

// std::tm counts its years from 1900, so 2024 is held there as 124.
constexpr int tmYearOrigin = 1900;

// Why the path cannot be read as a regular file; none when it can be opened.
std::optional<Unreadable> whyNotAFile(const fs::file_status& status) {
    if (fs::is_directory(status)) {
        return Unreadable::Folder;
    }
    if (!fs::is_regular_file(status)) {
        return Unreadable::NotAFile;
    }
    return std::nullopt;
}

// Opens the file for reading when it is a regular one: its state, and why it cannot be read.
template <typename File>
File opened(const fs::path& path, std::ifstream& in) {
    File file;
    std::error_code failed;
    const fs::file_status status = fs::status(path, failed);
    // fs::status follows links, so a link to a regular file passes as one. Given `failed`, it
    // reports an error there instead of throwing; a status of type none counts as missing here.
    if (!fs::exists(status)) {
        file.state = FileState::Missing;
        return file;
    }
    // Unreadable until the stream is open, so the early returns below only have to set the reason.
    file.state = FileState::Unreadable;
    if (const std::optional<Unreadable> why = whyNotAFile(status)) {
        file.why = *why;
        return file;
    }
    in.open(path, std::ios::binary);
    if (!in.is_open()) {
        file.why = Unreadable::CannotOpen;
        return file;
    }
    file.state = FileState::Read;
    return file;
}

} // namespace

PluginLogFile readPluginLogFile(const fs::path& path) {
    std::ifstream in;
    PluginLogFile file = opened<PluginLogFile>(path, in);
    if (file.state != FileState::Read) {
        return file;
    }
    bool failed = false;
    file.summary = readPluginLog(in, failed);
    // The summary of what came before the failure stays in the result, but the state no longer
    // vouches for it.
    if (failed) {
        file.state = FileState::Unreadable;
        file.why = Unreadable::ReadingFailed;
    }
    return file;
}

LoaderLogFile readLoaderLogFile(const fs::path& path) {
    std::ifstream in;
    LoaderLogFile file = opened<LoaderLogFile>(path, in);
    if (file.state != FileState::Read) {
        return file;
    }
    bool failed = false;
    file.summary = readLoaderLog(in, pluginFileName, failed);
    if (failed) {
        file.state = FileState::Unreadable;
        file.why = Unreadable::ReadingFailed;
    }
    return file;
}

std::optional<LogStamp> localModificationTime(const fs::path& file) {
    std::error_code failed;
    const fs::file_time_type written = fs::last_write_time(file, failed);
    if (failed) {
        return std::nullopt;
    }
    // The file clock may count from another epoch, so the time is moved to the system clock before
    // it becomes a time_t. Rounding down leaves a write at 12:00:05.9 at second 5.
    const auto since = std::chrono::file_clock::to_sys(written);
    const std::time_t seconds =
        std::chrono::system_clock::to_time_t(std::chrono::floor<std::chrono::seconds>(since));
    const std::tm* local = std::localtime(&seconds);
    if (local == nullptr) {
        return std::nullopt;
    }
    return LogStamp{local->tm_year + tmYearOrigin,
                    local->tm_mon + 1,
                    local->tm_mday,
                    local->tm_hour,
                    local->tm_min,
                    local->tm_sec};
}

bool folderTakesFiles(const fs::path& folder) {
    std::random_device random;
    const fs::path trial = folder / ("tolvane-check-" + std::to_string(random()) + "-" +
                                     std::to_string(random()) + ".tmp");
    // Made only where no name is (never through a link of that name), and removed at once.
    const std::optional<files::FileError> refused = files::writeNewFile(trial, "", std::nullopt);
    if (refused == files::FileError::exists) {
        return true; // a file of that name is there: the folder took it once
    }
    if (refused) {
        return false;
    }
    files::removeQuietly(trial);
    return true;
}

GameFolderEvidence readGameFolderEvidence(const fs::path& folder,
                                          const std::optional<fs::path>& settings) {
    GameFolderEvidence evidence;
    evidence.log = readPluginLogFile(folder / logFileName);
    evidence.loader = readLoaderLogFile(folder / loaderLogName);
    // An unreadable log is there all the same, so only a missing one leads to the trial; otherwise
    // the field keeps its default of true.
    if (evidence.log.state == FileState::Missing) {
        evidence.folderTakesFiles = folderTakesFiles(folder);
    }
    if (settings) {
        evidence.settingsWritten = localModificationTime(*settings);
    }
    evidence.loaderFiles = loaderFiles(folder);
    for (const FolderFile& file : evidence.loaderFiles) {
        // The path takes the name as listed, not the constant; if several match, the last one's
        // facts stay.
        if (sameFileName(file.name, pluginFileName)) {
            evidence.plugin = dllFacts(folder / file.name);
        }
    }
    return evidence;
}

} // namespace tolvane::check
