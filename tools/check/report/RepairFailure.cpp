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
    case ReplaceFailure::diskReadOnly:
        // TRANSLATORS: why a repair was not written; {file} is the settings file's path.
        why = tr("{file} was left as it was: the disk it is on takes no changes (a read-only "
                 "disk, share or memory card).");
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

std::string keptFileRefusal(const std::string& page, const std::string& keptFile) {
    // TRANSLATORS: {page} is the path of the report page, {file} that of the file it would
    // replace; --html is an option: keep it.
    return text::filled(tr("the report page {page} was not written: it would take the place of "
                           "{file}, which tolvane-check never writes over. Name another page "
                           "with --html."),
                        {{"page", page}, {"file", keptFile}});
}

std::string keptNameRefusal(const std::string& page) {
    // TRANSLATORS: {page} is the path of the report page; tolvane-check is the program's name
    // and --html an option: keep them.
    return text::filled(tr("the report page {page} was not written: that name is kept for the "
                           "plugin's files, the settings file and its backups, which "
                           "tolvane-check never writes over. Name another page with --html."),
                        {{"page", page}});
}

std::optional<std::string> pageRefusal(files::OneStepFailure failure, const std::string& page) {
    using files::OneStepFailure;
    switch (failure) {
    case OneStepFailure::isLink:
        // TRANSLATORS: {page} is the path of the report page; --html is an option: keep it.
        return text::filled(tr("the report page {page} was not written: it is a symbolic link, "
                               "and the file it names is left alone. Remove the link or name "
                               "another page with --html."),
                            {{"page", page}});
    case OneStepFailure::notAFile:
        // TRANSLATORS: {page} is the path of the report page; --html is an option: keep it.
        return text::filled(tr("the report page {page} was not written: that name is a folder "
                               "or a device, not a file. Name another page with --html."),
                            {{"page", page}});
    case OneStepFailure::none:
    case OneStepFailure::inUse:
    case OneStepFailure::folderNotWritable:
    case OneStepFailure::diskFull:
    case OneStepFailure::writeFailed:
        break;
    }
    return std::nullopt;
}

} // namespace tolvane::check
