#pragma once
// The game's logs as files in a game folder: the plugin's Tolvane.log, read for its starts, and
// the ASI loader's asiloader.log, read for what became of Tolvane.asi. Both are only read,
// opened as regular files, streamed.

#include "DllFacts.h"
#include "LoaderLog.h"
#include "LogStamp.h"
#include "PluginLog.h"

#include <cstdint>
#include <filesystem>
#include <optional>

namespace tolvane::check {

// The loader's log, as the ASI loader names it in the game folder.
inline constexpr std::string_view loaderLogName = "asiloader.log";

// From this size on, the report says how large the log is and that it may be deleted.
inline constexpr std::uint64_t largeLogMegabytes = 10;
inline constexpr std::uint64_t largeLogBytes = largeLogMegabytes * 1024 * 1024;

// Why a file that is there could not be read.
enum class Unreadable {
    Folder,       // a folder of that name
    NotAFile,     // something else that is no regular file
    CannotOpen,   // no permission, or another program holds it locked
    ReadingFailed // it opened, and a read failed part-way
};

// Whether a file was found and read.
enum class FileState { Missing, Unreadable, Read };

struct PluginLogFile {
    FileState state = FileState::Missing;
    Unreadable why = Unreadable::CannotOpen; // state Unreadable
    PluginLogSummary summary;                // state Read
};

struct LoaderLogFile {
    FileState state = FileState::Missing;
    Unreadable why = Unreadable::CannotOpen;
    LoaderLogSummary summary;
};

// Reads the plugin's log at this path.
PluginLogFile readPluginLogFile(const std::filesystem::path& file);

// Reads the loader's log at this path.
LoaderLogFile readLoaderLogFile(const std::filesystem::path& file);

// The time the file was last written, as local time in whole seconds; none when it cannot be
// told.
std::optional<LogStamp> localModificationTime(const std::filesystem::path& file);

// Whether a file can be made in the folder: tried with a file of a fresh name, made and removed.
bool folderTakesFiles(const std::filesystem::path& folder);

// What the game left in a folder.
struct GameFolderEvidence {
    PluginLogFile log;
    LoaderLogFile loader;
    // Tried only when there is no log: whether the plugin could have made one here.
    bool folderTakesFiles = true;
    std::optional<LogStamp> settingsWritten; // the settings file's last write, as local time
    std::optional<DllFacts> plugin;          // Tolvane.asi, when it can be read
    std::vector<FolderFile> loaderFiles;     // the files the script hook and its loader deal in
};

// Reads the logs in the folder, the time the settings file there (if any) was last written, and
// the plugin's facts and the files beside it that a loader deals in.
GameFolderEvidence readGameFolderEvidence(const std::filesystem::path& folder,
                                          const std::optional<std::filesystem::path>& settings);

} // namespace tolvane::check
