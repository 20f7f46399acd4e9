#include "SettingsInput.h"

#include "TextFormat.h"
#include "Translation.h"

namespace tolvane::check {

using language::tr;

files::InputFile readSettingsInput(const std::filesystem::path& file) {
    return files::readInputFile(file, files::settingsFileMaxBytes);
}

std::string refusalWords(files::InputRefusal refusal) {
    using files::InputRefusal;
    switch (refusal) {
    case InputRefusal::missing:
        // TRANSLATORS: why a file was not read, after "cannot read the settings file X: ".
        return std::string(tr("there is no such file"));
    case InputRefusal::folder:
        // TRANSLATORS: why a file was not read, after "cannot read the settings file X: ".
        return std::string(tr("it is a folder, not a file"));
    case InputRefusal::noPermission:
        // TRANSLATORS: why a file was not read, after "cannot read the settings file X: ".
        return std::string(tr("you have no permission to read it"));
    case InputRefusal::device:
        // TRANSLATORS: why a file was not read, after "cannot read the settings file X: ": the
        // name is a device's (COM1, NUL), which tolvane-check never reads.
        return std::string(tr("it is a device, not a file"));
    case InputRefusal::pipe:
        // TRANSLATORS: why a file was not read, after "cannot read the settings file X: ": the
        // name is a pipe's (a FIFO), which tolvane-check never reads.
        return std::string(tr("it is a pipe, not a file"));
    case InputRefusal::tooLarge:
        // TRANSLATORS: why a file was not read, after "cannot read the settings file X: ";
        // {megabytes} is the largest size read, in megabytes (64).
        return text::filled(
            tr("it is larger than {megabytes} MB"),
            {{"megabytes", std::to_string(files::settingsFileMaxBytes / (1024 * 1024))}});
    case InputRefusal::nameTooLong:
        // TRANSLATORS: why a file was not read, after "cannot read the settings file X: ".
        return std::string(tr("its name is too long for the system"));
    case InputRefusal::badName:
        // TRANSLATORS: why a file was not read, after "cannot read the settings file X: ": a
        // name with a character Windows refuses, or a circle of links.
        return std::string(tr("the system opens no file of that name"));
    case InputRefusal::inUse:
        // TRANSLATORS: why a file was not read, after "cannot read the settings file X: ".
        return std::string(tr("another program holds it open"));
    case InputRefusal::readFailed:
        break;
    }
    // TRANSLATORS: why a file was not read, after "cannot read the settings file X: ": the disk
    // reported an error.
    return std::string(tr("the disk failed while it was read"));
}

bool pluginFindsNoFile(files::InputRefusal refusal) {
    using files::InputRefusal;
    switch (refusal) {
    case InputRefusal::device:
    case InputRefusal::pipe:
    case InputRefusal::tooLarge:
    case InputRefusal::readFailed:
        return false;
    default:
        return true;
    }
}

} // namespace tolvane::check
