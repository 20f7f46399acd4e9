#include "Installation.h"

#include "SettingsTable.h"
#include "TextFormat.h"
#include "Translation.h"

#include <algorithm>
#include <system_error>
#include <utility>

namespace tolvane::check {

using language::tr;

namespace {

// What Notepad makes of the settings file while Windows hides the extensions of known file
// types.
constexpr std::string_view hiddenTextExtension = ".txt";

// Which entries of a folder a look-up takes.
enum class Entries { regularFiles, any };

// The names of the folder's regular files, or of all its entries, sorted, so that every system
// finds the same.
std::vector<std::string> fileNames(const std::filesystem::path& folder, Entries taken) {
    std::vector<std::string> names;
    std::error_code failed;
    for (std::filesystem::directory_iterator entry(folder, failed), end; !failed && entry != end;
         entry.increment(failed)) {
        std::error_code notAFile;
        if (taken == Entries::regularFiles && !entry->is_regular_file(notAFile)) {
            continue;
        }
        try {
            names.push_back(entry->path().filename().string());
        } catch (const std::system_error&) {
            // A name the narrow character set cannot hold is none of ours.
        }
    }
    std::ranges::sort(names);
    return names;
}

InstalledFile lookFor(const std::vector<std::string>& names, std::string_view name,
                      std::string_view role) {
    InstalledFile file{name, role, false, {}};
    const auto found = std::ranges::find_if(
        names, [&](const std::string& candidate) { return sameFileName(candidate, name); });
    if (found != names.end()) {
        file.present = true;
        file.foundAs = *found;
    }
    return file;
}

// Why Windows cannot load the DLL, in a sentence; empty when it can.
std::string conditionProblem(const InstalledFile& file) {
    switch (file.condition) {
    case DllCondition::Fine:
        return {};
    case DllCondition::Empty:
        // TRANSLATORS: {file} is Tolvane.asi or ScriptHookRDR2.dll.
        return text::filled(tr("{file} is 0 bytes, so Windows cannot load it: it was not copied "
                               "whole. Copy it again from its download."),
                            {{"file", file.foundAs}});
    case DllCondition::NotWindows:
        // TRANSLATORS: {file} is Tolvane.asi or ScriptHookRDR2.dll. "MZ" and "PE" are the names
        // of the headers: keep them as they are.
        return text::filled(tr("{file} is not a Windows DLL (it lacks the MZ and PE headers "
                               "every Windows program begins with): it is damaged, or another "
                               "file under that name. Copy it again from its download."),
                            {{"file", file.foundAs}});
    case DllCondition::Not64Bit:
        // TRANSLATORS: {file} is Tolvane.asi or ScriptHookRDR2.dll.
        return text::filled(tr("{file} is a Windows DLL for another kind of processor (32-bit, "
                               "for example); the game is a 64-bit program and loads only "
                               "64-bit DLLs. Get the 64-bit file from its download."),
                            {{"file", file.foundAs}});
    case DllCondition::NotALibrary:
        // TRANSLATORS: {file} is Tolvane.asi or ScriptHookRDR2.dll.
        return text::filled(tr("{file} is a Windows program, not a DLL: it is another file under "
                               "that name. Copy the right one from its download."),
                            {{"file", file.foundAs}});
    case DllCondition::Unreadable:
        break;
    }
    // TRANSLATORS: {file} is Tolvane.asi or ScriptHookRDR2.dll.
    return text::filled(tr("{file} is here but cannot be read (is it open in another program, or "
                           "blocked by an antivirus?), so Windows cannot load it either."),
                        {{"file", file.foundAs}});
}

std::vector<std::string> problemsOf(const Installation& installation, bool hiddenTextFile) {
    std::vector<std::string> problems;
    for (const InstalledFile* file : {&installation.plugin, &installation.hook}) {
        if (std::string problem = conditionProblem(*file); file->present && !problem.empty()) {
            problems.push_back(std::move(problem));
        }
    }
    const bool plugin = installation.plugin.present;
    const bool hook = installation.hook.present;
    if (!plugin && !hook) {
        problems.emplace_back(
            // TRANSLATORS: Tolvane.asi, ScriptHookRDR2.dll and tolvane-check.exe are file names:
            // keep them as they are.
            tr("Neither Tolvane.asi nor the script hook ScriptHookRDR2.dll is in this folder, so "
               "this is not an installed game folder: put tolvane-check.exe in the game folder, "
               "beside ScriptHookRDR2.dll and Tolvane.asi, and start it there."));
    } else if (!hook) {
        problems.emplace_back(
            // TRANSLATORS: Tolvane.asi, Tolvane.ini, ScriptHookRDR2.dll and tolvane-check.exe are
            // file names, ScriptHookRDR2 a program's name, Tolvane the plugin's: keep them as they
            // are.
            tr("Tolvane.asi is here but the script hook ScriptHookRDR2.dll is not, so nothing "
               "will load Tolvane: install ScriptHookRDR2 into this folder (the game folder) as "
               "its own instructions say, or move Tolvane.asi, Tolvane.ini and tolvane-check.exe "
               "to the folder that holds ScriptHookRDR2.dll."));
    } else if (!plugin) {
        problems.emplace_back(
            // TRANSLATORS: Tolvane.asi and ScriptHookRDR2.dll are file names: keep them as they
            // are.
            tr("The script hook ScriptHookRDR2.dll is here but Tolvane.asi is not, so the "
               "script hook has no Tolvane to load: copy Tolvane.asi from the download into "
               "this folder."));
    }
    if (installation.settings.present) {
        return problems;
    }
    if (hiddenTextFile) {
        problems.emplace_back(
            // TRANSLATORS: Tolvane.ini and Tolvane.ini.txt are file names and ".txt" an extension:
            // keep them as they are. "File name extensions" is the switch of the Windows File
            // Explorer, found under its View menu on Windows 10 and 11 alike: use the words of
            // your language's Windows.
            tr("There is no Tolvane.ini here, but there is a Tolvane.ini.txt: Windows hid the "
               "extension \".txt\" when the file was saved. Rename it to Tolvane.ini (to see the "
               "whole name, switch on file name extensions in File Explorer's View menu). Until "
               "then the plugin uses its built-in settings."));
    } else {
        problems.emplace_back(
            // TRANSLATORS: Tolvane.ini is a file name: keep it as it is. "The table below" is the
            // table of the settings the plugin uses.
            tr("Tolvane.ini is not here, so the plugin uses its built-in settings (the table "
               "below). To change them, copy Tolvane.ini from the download into this folder."));
    }
    return problems;
}

} // namespace

std::string_view presenceWord(const InstalledFile& file) {
    if (!file.present) {
        // TRANSLATORS: in the table of the game folder's files: the file is not in the folder.
        return tr("missing");
    }
    switch (file.condition) {
    case DllCondition::Fine:
        break;
    case DllCondition::Empty:
        // TRANSLATORS: in the table of the game folder's files: the file is there but empty.
        return tr("0 bytes");
    case DllCondition::NotWindows:
        // TRANSLATORS: in the table of the game folder's files: the file is there but is no
        // Windows DLL.
        return tr("not a DLL");
    case DllCondition::Not64Bit:
        // TRANSLATORS: in the table of the game folder's files: a DLL, but not a 64-bit one.
        return tr("not 64-bit");
    case DllCondition::NotALibrary:
        // TRANSLATORS: in the table of the game folder's files: a Windows program, not a DLL.
        return tr("a program, not a DLL");
    case DllCondition::Unreadable:
        // TRANSLATORS: in the table of the game folder's files: the file is there but cannot be
        // read.
        return tr("cannot be read");
    }
    // TRANSLATORS: in the table of the game folder's files: the file is in the folder.
    return tr("here");
}

Installation checkInstallation(const std::filesystem::path& folder) {
    const std::vector<std::string> names = fileNames(folder, Entries::regularFiles);
    Installation installation;
    // TRANSLATORS: what the file Tolvane.asi is, in the table of the game folder's files.
    installation.plugin = lookFor(names, pluginFileName, tr("the plugin"));
    // TRANSLATORS: what the file ScriptHookRDR2.dll is, in the table of the game folder's files.
    installation.hook = lookFor(names, hookFileName, tr("the script hook that loads the plugin"));
    for (InstalledFile* dll : {&installation.plugin, &installation.hook}) {
        if (dll->present) {
            dll->condition = dllCondition(folder / dll->foundAs);
        }
    }
    // Whatever bears the settings file's name is the plugin's to open, and is told as what it
    // is when it is no file (a folder, a pipe, a device).
    const std::vector<std::string> entries = fileNames(folder, Entries::any);
    // TRANSLATORS: what the file Tolvane.ini is, in the table of the game folder's files.
    installation.settings = lookFor(entries, settingsFileName, tr("the plugin's settings"));
    const std::string hiddenTextName =
        std::string(settingsFileName) + std::string(hiddenTextExtension);
    const bool hiddenTextFile = lookFor(names, hiddenTextName, "").present;
    installation.problems = problemsOf(installation, hiddenTextFile);
    return installation;
}

} // namespace tolvane::check
