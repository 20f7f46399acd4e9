#include "RepairFailure.h"

#include "TextFormat.h"
#include "Translation.h"

#include <string_view>

namespace tolvane::check {

namespace fs = std::filesystem;

using language::tr;

std::string utf8Path(const fs::path& path) {
    const std::u8string text = path.u8string();
    return {text.begin(), text.end()};
}

std::string replaceFailureText(files::ReplaceFailure failure, const fs::path& file) {
    using files::ReplaceFailure;
    std::string_view why;
    switch (failure) {
    case ReplaceFailure::none:
        return {};
    case ReplaceFailure::fileUnreadable:
        // TRANSLATORS: why a repair was not written; {file} is the settings file's path.
        why = tr("{file} was left as it was: it can no longer be read (was it moved or deleted?).");
        break;
    case ReplaceFailure::fileChanged:
        // TRANSLATORS: why a repair was not written; {file} is the settings file's path.
        why = tr("{file} was left as it was: it changed after it was read (saved from another "
                 "program?). Check it again first.");
        break;
    case ReplaceFailure::fileReadOnly:
        // TRANSLATORS: why a repair was not written; {file} is the settings file's path.
        // "Read-only" and "Properties" are the words of Windows' File Explorer: use those of
        // your language's Windows.
        why = tr("{file} was left as it was: it is marked read-only. Untick \"Read-only\" in its "
                 "Properties and try again.");
        break;
    case ReplaceFailure::fileInUse:
        // TRANSLATORS: why a repair was not written; {file} is the settings file's path.
        why = tr("{file} was left as it was: another program has it open. Close that program "
                 "and try again.");
        break;
    case ReplaceFailure::folderNotWritable:
        // TRANSLATORS: why a repair was not written; {file} is the settings file's path.
        why = tr("{file} was left as it was: its folder lets no new file be made there, so no "
                 "copy of the original could be kept.");
        break;
    case ReplaceFailure::diskFull:
        // TRANSLATORS: why a repair was not written; {file} is the settings file's path.
        why = tr("{file} was left as it was: the disk is full. Free some space and try again.");
        break;
    case ReplaceFailure::noBackupName:
        // TRANSLATORS: why a repair was not written; {file} is the settings file's path,
        // {count} how many copies there are (always 999), {first} and {second} the names of the
        // first two.
        why = tr("{file} was left as it was: there are already {count} copies of it beside it "
                 "({first}, {second}, ...). Move the old ones away and try again.");
        break;
    case ReplaceFailure::writeFailed:
        // TRANSLATORS: why a repair was not written; {file} is the settings file's path.
        why = tr("{file} was left as it was: writing the new content failed.");
        break;
    }
    return text::filled(why, {{"file", utf8Path(file)},
                              {"count", std::to_string(files::backupAttempts)},
                              {"first", utf8Path(files::backupPath(file, 1))},
                              {"second", utf8Path(files::backupPath(file, 2))}});
}

} // namespace tolvane::check
