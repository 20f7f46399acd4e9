#include "CheckRuns.h"

#include "CheckOutcome.h"
#include "Desktop.h"
#include "EvidenceReport.h"
#include "Installation.h"
#include "KeptFiles.h"
#include "OneStepWrite.h"
#include "ProgramFile.h"
#include "Prompt.h"
#include "RepairDiff.h"
#include "RepairFailure.h"
#include "RepairReport.h"
#include "ReplaceFile.h"
#include "ReportPage.h"
#include "SettingsCheck.h"
#include "SettingsInput.h"
#include "SettingsTable.h"
#include "SupportText.h"
#include "TerminalReport.h"
#include "TerminalText.h"
#include "TextFormat.h"
#include "Translation.h"
#include "UnifiedDiff.h"
#include "WindPreview.h"

#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

namespace tolvane::check {

using language::tr;

namespace {

namespace fs = std::filesystem;

constexpr std::string_view pageName = "Tolvane-check.html";

// The line that says where the report page went.
std::string reportPageLine(const std::string& page) {
    // TRANSLATORS: {page} is the path of the report page written.
    return text::filled(tr("Report page: {page}"), {{"page", page}});
}

void writeInstallation(const Installation& installation, std::ostream& out) {
    // TRANSLATORS: heads the table of the game folder's files; tolvane-check is the program's
    // name.
    out << tr("The folder of tolvane-check, which should be the game folder:") << '\n';
    for (const InstalledFile* file :
         {&installation.plugin, &installation.hook, &installation.settings}) {
        out << "  " << file->name << std::string(20 - file->name.size(), ' ') << presenceWord(*file)
            << '\n';
    }
    for (const std::string& problem : installation.problems) {
        out << text::wrappedText("- ", text::terminalText(problem)) << '\n';
    }
    out << '\n';
}

// What the game left behind, under its heading; nothing when there is nothing to tell.
void writeEvidence(const CheckOutcome& outcome, std::ostream& out) {
    const std::vector<EvidencePoint> points = evidencePoints(outcome);
    if (points.empty()) {
        return;
    }
    out << evidenceHeading() << '\n';
    for (const EvidencePoint& point : points) {
        out << text::wrappedText("- ", text::terminalText(point.sentence)) << '\n';
        for (std::size_t i = 0; i < point.steps.size(); ++i) {
            out << text::wrappedText("  " + std::to_string(i + 1) + ". ",
                                     text::terminalText(point.steps[i]))
                << '\n';
        }
    }
    out << '\n';
}

PreviewOrProblem makePreview(const std::optional<std::string>& bytes) {
    try {
        return {previewWind(bytes ? std::optional<std::string_view>(*bytes) : std::nullopt), {}};
    } catch (const std::exception& problem) {
        return {std::nullopt, problem.what()};
    }
}

// The path for the console, escaped.
std::string shownPath(const fs::path& path) {
    return text::terminalText(utf8Path(path));
}

// What the game folder's check says of a settings file there that cannot be read.
std::string unreadableHere(files::InputRefusal refusal, const std::string& name) {
    if (!pluginFindsNoFile(refusal)) {
        // TRANSLATORS: {file} is the settings file's name; {reason} says why it cannot be read
        // ("it is a device, not a file").
        return text::filled(tr("{file} is here but cannot be read: {reason}."),
                            {{"file", name}, {"reason", refusalWords(refusal)}});
    }
    const std::string_view message =
        // TRANSLATORS: {file} is the settings file's name; {reason} says why it cannot be read
        // ("another program holds it open").
        tr("{file} is here but cannot be read ({reason}), so the plugin uses its built-in "
           "settings.");
    return text::filled(message, {{"file", name}, {"reason", refusalWords(refusal)}});
}

// Where the page goes and how it is named on the console.
struct PagePlace {
    fs::path path;
    std::string shown;
};

// How writing the page went: written, refused (it would take the place of a file it must not,
// or of a link or anything but a file), or failed.
enum class PageWritten { written, refused, failed };

// Writes the page, unless it would take a kept file's place or a link's; says why on `err`
// when it refuses.
PageWritten writePage(const PagePlace& place, const std::string& html, const KeptFiles& kept,
                      std::ostream& err) {
    if (const std::optional<fs::path> keptFile = keptFileAt(place.path, kept)) {
        err << text::wrappedText("", *keptFile == place.path
                                         ? keptNameRefusal(place.shown)
                                         : keptFileRefusal(place.shown, shownPath(*keptFile)))
            << '\n';
        return PageWritten::refused;
    }
    const files::OneStepFailure failure = files::writeInOneStep(place.path, html);
    if (failure == files::OneStepFailure::none) {
        return PageWritten::written;
    }
    if (const std::optional<std::string> refusal = pageRefusal(failure, place.shown)) {
        err << text::wrappedText("", *refusal) << '\n';
        return PageWritten::refused;
    }
    if (failure == files::OneStepFailure::diskFull) {
        // TRANSLATORS: {page} is the path of the report page.
        err << text::filled(tr("cannot write the report page {page}: the disk is full"),
                            {{"page", place.shown}})
            << '\n';
        return PageWritten::failed;
    }
    // TRANSLATORS: {page} is the path of the report page.
    err << text::filled(tr("cannot write the report page {page}"), {{"page", place.shown}}) << '\n';
    return PageWritten::failed;
}

// Writes the page and tells where; a page that cannot go beside the settings file of a
// double-click goes to the temporary directory instead.
PageWritten publishPage(const std::string& html, const PagePlace& place, const KeptFiles& kept,
                        bool fallBack, std::ostream& out, std::ostream& err) {
    const PageWritten written = writePage(place, html, kept, err);
    if (written == PageWritten::written) {
        out << reportPageLine(place.shown) << '\n';
        return written;
    }
    if (!fallBack) {
        return written;
    }
    const fs::path elsewhere = fs::temp_directory_path() / pageName;
    const PagePlace temporary{elsewhere, shownPath(elsewhere)};
    if (writePage(temporary, html, kept, err) == PageWritten::written) {
        out << reportPageLine(temporary.shown) << '\n';
        openWithDefaultProgram(elsewhere);
    }
    return written;
}

// Makes the page and writes it where --html says, or else to `beside`; opens it after a
// double-click. Returns `code`, or checkNotChecked when the page may not go where it should or
// the --html place takes no file.
int publishReport(const CheckOutcome& outcome, const std::optional<std::string>& bytes,
                  const CheckerOptions& options, bool doubleClicked, const PagePlace& beside,
                  const KeptFiles& kept, int code) {
    const std::string html = reportPage(outcome, makePreview(bytes));
    const PagePlace place =
        options.html ? PagePlace{*options.html, text::terminalText(*options.html)} : beside;
    const PageWritten written =
        publishPage(html, place, kept, doubleClicked && !options.html, std::cout, std::cerr);
    if (written == PageWritten::refused || (written == PageWritten::failed && options.html)) {
        return checkNotChecked;
    }
    if (written == PageWritten::written && doubleClicked) {
        openWithDefaultProgram(place.path);
    }
    return code;
}

// The repair as a patch of the player's file, which `patch --binary` applies.
std::string repairPatch(const std::string& bytes, const RepairPlan& plan, bool withNames,
                        std::string_view name) {
    return repairDiff(bytes, plan, withNames, name,
                      text::filled(
                          // TRANSLATORS: the name of the repaired file in the diff's heading;
                          // {file} is the file's.
                          tr("{file} (repaired)"), {{"file", std::string(name)}}));
}

// The patch as a terminal may show it, each line as the checker shows a file's line, then a blank
// line; and, when a line showed a byte otherwise than as itself, a note that says how and a
// blank line.
std::string shownPatch(std::string_view patch) {
    std::string shown;
    bool escaped = false;
    for (std::string_view line : text::textLines(patch)) {
        if (line.ends_with('\n')) {
            line.remove_suffix(1);
        }
        const std::string visible = text::terminalText(line);
        escaped = escaped || visible != line;
        shown += visible + '\n';
    }
    shown += '\n';
    if (escaped) {
        shown += text::wrappedText(
                     "",
                     // TRANSLATORS: after the diff of a dry run, when a line of it held a carriage
                     // return, a tab or a byte no terminal shows. Keep \r, \t, \xNN and
                     // --dry-run --patch as they are.
                     tr("In the diff above, \\r is a carriage return, \\t a tab and \\xNN a byte "
                        "that a terminal does not show; --dry-run --patch prints the diff as "
                        "patch reads it.")) +
                 "\n\n";
    }
    return shown;
}

// What the repaired file still holds, in a sentence.
std::string stillFound(const SettingsReport& report) {
    const FindingCounts counts = countFindings(report);
    return countedFindings(counts.rejectedLines, counts.warnings);
}

// The settings file to repair: its path, its name for the player, and the folder that names
// its backup for the player (empty: the current one).
struct FileToRepair {
    fs::path path;
    std::string shown;
    fs::path shownFolder;
};

std::optional<FileToRepair> fileToRepair(const CheckerOptions& options) {
    if (options.file) {
        return FileToRepair{fs::path(*options.file), text::terminalText(*options.file),
                            fs::path(*options.file).parent_path()};
    }
    const fs::path folder = sim::programFolder();
    const InstalledFile settings = checkInstallation(folder).settings;
    if (!settings.present) {
        // TRANSLATORS: Tolvane.ini is the settings file's name and tolvane-check the program's:
        // keep them as they are.
        std::cerr << tr("there is no Tolvane.ini to repair beside tolvane-check") << '\n';
        return std::nullopt;
    }
    return FileToRepair{folder / settings.foundAs, text::terminalText(settings.foundAs), {}};
}

// What was repaired and where the original went, in a sentence: the file named, the file a link
// names (the link kept), or the file written in place to keep its other names.
std::string repairedText(const FileToRepair& file, const files::ReplaceOutcome& outcome) {
    if (outcome.repaired != file.path) {
        // TRANSLATORS: {file} is the settings file's name, a symbolic link; {target} the file
        // it names, which was repaired; {backup} the copy kept of it.
        return text::filled(tr("Repaired {target}, the file that {file} links to (the link is "
                               "kept); the original is kept as {backup}."),
                            {{"file", file.shown},
                             {"target", shownPath(outcome.repaired)},
                             {"backup", shownPath(outcome.backup)}});
    }
    const std::string backup = shownPath(file.shownFolder / outcome.backup.filename());
    if (outcome.inPlace) {
        // TRANSLATORS: {file} is the settings file's name, {backup} that of the copy kept. A
        // hard link is another name of the same file, as mod managers make them.
        return text::filled(tr("Repaired {file} in place, so that its other names (hard links) "
                               "show the repair too; the original is kept as {backup}."),
                            {{"file", file.shown}, {"backup", backup}});
    }
    // TRANSLATORS: {file} is the settings file's name, {backup} that of the copy kept.
    return text::filled(tr("Repaired {file}; the original is kept as {backup}."),
                        {{"file", file.shown}, {"backup", backup}});
}
// A file as a repair left it: its bytes and their report.
struct RepairedFile {
    std::string bytes;
    SettingsReport report;
};

// Puts the plan's repair (with the suggested names only `withNames`) in place of the file of
// these bytes, the original kept as a backup, and says what was done in the reader's words; or
// says on standard error what went wrong, the file left as it was. The file as repaired; none
// when it was not written.
std::optional<RepairedFile> writeRepair(const FileToRepair& file, const std::string& bytes,
                                        const RepairPlan& plan, bool withNames, Reader reader) {
    const std::string repaired = repairedBytes(plan, withNames);
    const files::ReplaceOutcome outcome = files::replaceKeepingBackup(file.path, bytes, repaired);
    if (!outcome.replaced()) {
        std::cerr << text::wrappedText(
                         "", text::terminalText(replaceFailureText(outcome.failure, file.path)))
                  << '\n';
        return std::nullopt;
    }
    std::cout << text::wrappedText("", repairedText(file, outcome)) << '\n';
    // TRANSLATORS: heads the list of what a repair did.
    writeRepairs(plan, withNames, tr("Repaired:"), reader, std::cout);
    SettingsReport after = examineSettings(repaired);
    // TRANSLATORS: {findings} is "3 rejected lines, 2 warnings" or "no problems".
    std::cout << text::filled(tr("The repaired file: {findings}."),
                              {{"findings", stillFound(after)}})
              << '\n';
    return RepairedFile{repaired, std::move(after)};
}

// What became of the repair offered after a double-click.
struct OfferedRepair {
    enum class Outcome { NotMade, Written, NotWritten };
    Outcome outcome = Outcome::NotMade;
    RepairedFile after; // Written: the file as repaired
};

// After the report of a double-click: asks whether to repair the file (and whether to take the
// names the checker suggests), and repairs it on a yes. Nothing is asked when the plan repairs
// nothing; anything but a typed yes repairs nothing.
OfferedRepair offerRepair(const FileToRepair& file, const std::string& bytes,
                          const RepairPlan& plan) {
    const RepairQuestions questions =
        repairQuestions(plan, utf8Path(file.path.filename()),
                        utf8Path(files::nextBackupPath(file.path).filename()));
    if (questions.repair.empty()) {
        return {};
    }
    std::cout << '\n';
    if (!askYesNo(typedInput(), std::cout, questions.repair)) {
        // TRANSLATORS: {file} is the settings file's name.
        std::cout << text::filled(tr("Nothing was repaired; {file} is as it was."),
                                  {{"file", file.shown}})
                  << '\n';
        return {};
    }
    const bool withNames =
        questions.repairTakesNames ||
        (!questions.names.empty() && askYesNo(typedInput(), std::cout, questions.names));
    std::cout << '\n';
    std::optional<RepairedFile> after = writeRepair(file, bytes, plan, withNames, Reader::Window);
    if (!after) {
        return {OfferedRepair::Outcome::NotWritten, {}};
    }
    return {OfferedRepair::Outcome::Written, std::move(*after)};
}

// Whether a check offers to repair the file after its report: only in a console window of its
// own that waits for the player, never to a redirected output.
bool asksToRepair(const CheckerOptions& options, bool doubleClicked) {
    return doubleClicked && !options.noWait;
}

// Who reads the report: the player in a double-click's window, who is asked about the repair,
// or someone at a command line.
Reader readerOf(const CheckerOptions& options, bool doubleClicked) {
    return asksToRepair(options, doubleClicked) ? Reader::Window : Reader::CommandLine;
}

// The exit code after a repair was offered and not written: the check's own code when none was
// made, fixNotWritten when it failed.
int codeAfterOffer(const OfferedRepair& offered, int code) {
    return offered.outcome == OfferedRepair::Outcome::NotWritten ? fixNotWritten : code;
}

} // namespace

int repairSettingsFile(const CheckerOptions& options) {
    const std::optional<FileToRepair> file = fileToRepair(options);
    if (!file) {
        return checkNotChecked;
    }
    const files::InputFile read = readSettingsInput(file->path);
    if (read.refusal) {
        // TRANSLATORS: {file} is the path of the settings file; {reason} says why ("it is a
        // folder, not a file").
        std::cerr << text::filled(tr("cannot read the settings file {file}: {reason}"),
                                  {{"file", file->shown}, {"reason", refusalWords(*read.refusal)}})
                  << '\n';
        return checkNotChecked;
    }
    const std::string& bytes = read.bytes;
    const SettingsReport report = examineSettings(bytes);
    const RepairPlan& plan = report.repair;
    // With --patch the patch alone goes to standard output, so that it can go to a file.
    std::ostream& words = options.patch ? std::cerr : std::cout;
    if (!repairsAnything(plan, options.names)) {
        // TRANSLATORS: {file} is the path of the settings file.
        words << text::filled(tr("Nothing to repair in {file}."), {{"file", file->shown}}) << '\n';
        writeRepairs(plan, options.names, "", Reader::CommandLine, words);
        return checkCode(report);
    }
    if (options.dryRun) {
        const SettingsReport after = examineSettings(repairedBytes(plan, options.names));
        const std::string patch = repairPatch(bytes, plan, options.names, file->shown);
        std::cout << (options.patch ? patch : shownPatch(patch));
        // TRANSLATORS: heads the list of what a repair would do.
        writeRepairs(plan, options.names, tr("Would repair:"), Reader::CommandLine, words);
        // TRANSLATORS: --dry-run is an option: keep it. {findings} is "3 rejected lines, 2
        // warnings" or "no problems".
        words << text::filled(tr("Nothing written (--dry-run). Once repaired: {findings}."),
                              {{"findings", stillFound(after)}})
              << '\n';
        return checkCode(after);
    }
    const std::optional<RepairedFile> after =
        writeRepair(*file, bytes, plan, options.names, Reader::CommandLine);
    return after ? checkCode(after->report) : fixNotWritten;
}

namespace {

// The outcome of a check of the game folder, but for the report of its settings file, whose
// bytes it leaves in `bytes` (none when there is no such file, or it cannot be read).
CheckOutcome gameFolderOutcome(const fs::path& folder, std::optional<std::string>& bytes) {
    CheckOutcome outcome;
    outcome.installation = checkInstallation(folder);
    const InstalledFile& settingsFile = outcome.installation->settings;
    outcome.settingsName =
        settingsFile.present ? settingsFile.foundAs : std::string(settingsFileName);
    if (settingsFile.present) {
        files::InputFile read = readSettingsInput(folder / settingsFile.foundAs);
        if (read.refusal) {
            outcome.installation->problems.push_back(
                unreadableHere(*read.refusal, outcome.settingsName));
        } else {
            bytes = std::move(read.bytes);
        }
    }
    outcome.settings = bytes ? examineSettings(*bytes) : builtInSettings();
    outcome.settingsRead = bytes.has_value();
    outcome.evidence = readGameFolderEvidence(
        folder, bytes ? std::optional(folder / settingsFile.foundAs) : std::nullopt);
    outcome.folderName = privateFolderName(fs::absolute(folder), homeFolder());
    return outcome;
}

// The outcome of a check of the settings file of these bytes at `path`, with its folder's logs.
CheckOutcome oneFileOutcome(const std::string& path, const std::string& bytes) {
    CheckOutcome outcome;
    outcome.settingsName = path;
    outcome.settingsRead = true;
    outcome.settings = examineSettings(bytes);
    const fs::path parent = fs::path(path).parent_path();
    const fs::path folder = parent.empty() ? fs::path(".") : parent;
    outcome.evidence = readGameFolderEvidence(folder, fs::path(path));
    outcome.folderName = privateFolderName(fs::absolute(folder), homeFolder());
    return outcome;
}

} // namespace

int printSupportSummary(const CheckerOptions& options) {
    if (options.file) {
        files::InputFile read = readSettingsInput(*options.file);
        if (read.refusal) {
            writeUnreadable(*options.file, *read.refusal, std::cerr);
            return checkNotChecked;
        }
        const CheckOutcome outcome = oneFileOutcome(*options.file, read.bytes);
        std::cout << supportText(outcome);
        return checkCode(outcome.settings);
    }
    std::optional<std::string> bytes;
    const CheckOutcome outcome = gameFolderOutcome(sim::programFolder(), bytes);
    std::cout << supportText(outcome);
    return verdictOf(outcome).code;
}

int checkGameFolder(const CheckerOptions& options, bool doubleClicked) {
    const fs::path folder = sim::programFolder();
    std::optional<std::string> bytes;
    CheckOutcome outcome = gameFolderOutcome(folder, bytes);
    const InstalledFile& settingsFile = outcome.installation->settings;
    writeInstallation(*outcome.installation, std::cout);
    writeEvidence(outcome, std::cout);
    if (outcome.settingsRead) {
        writeSettingsReport(outcome.settingsName, outcome.settings, std::cout,
                            readerOf(options, doubleClicked));
    } else {
        writeSettingsTable(outcome.settings.settings, std::cout);
    }
    const Verdict verdict = verdictOf(outcome);
    std::cout << '\n';
    std::cout << text::wrappedText("", text::terminalText(verdict.headline)) << '\n';

    const KeptFiles kept{settingsFile.present ? std::optional(folder / settingsFile.foundAs)
                                              : std::nullopt,
                         {folder},
                         sim::programFile()};
    const PagePlace page{folder / pageName, std::string(pageName)};
    const int code =
        publishReport(outcome, bytes, options, doubleClicked, page, kept, verdict.code);
    if (!bytes || !asksToRepair(options, doubleClicked)) {
        return code;
    }
    OfferedRepair offered =
        offerRepair({folder / settingsFile.foundAs, text::terminalText(settingsFile.foundAs), {}},
                    *bytes, outcome.settings.repair);
    if (offered.outcome != OfferedRepair::Outcome::Written) {
        return codeAfterOffer(offered, code);
    }
    outcome.settings = std::move(offered.after.report);
    // The page the player has open still tells of the file before: it is made again.
    return publishReport(outcome, offered.after.bytes, options, doubleClicked, page, kept,
                         verdictOf(outcome).code);
}

int checkOneFile(const CheckerOptions& options, bool doubleClicked) {
    const std::string& path = *options.file;
    files::InputFile read = readSettingsInput(path);
    if (read.refusal) {
        writeUnreadable(path, *read.refusal, std::cerr);
        return checkNotChecked;
    }
    const std::optional<std::string> bytes = std::move(read.bytes);
    CheckOutcome outcome = oneFileOutcome(path, *bytes);
    writeEvidence(outcome, std::cout);
    const int code =
        writeSettingsReport(path, outcome.settings, std::cout, readerOf(options, doubleClicked));
    const fs::path beside = fs::path(path).parent_path() / pageName;
    const KeptFiles kept{fs::path(path), {sim::programFolder()}, sim::programFile()};
    const PagePlace page{beside, shownPath(beside)};
    const int shownCode = publishReport(outcome, bytes, options, doubleClicked, page, kept, code);
    if (!asksToRepair(options, doubleClicked)) {
        return shownCode;
    }
    OfferedRepair offered =
        offerRepair({fs::path(path), text::terminalText(path), fs::path(path).parent_path()},
                    *bytes, outcome.settings.repair);
    if (offered.outcome != OfferedRepair::Outcome::Written) {
        return codeAfterOffer(offered, shownCode);
    }
    outcome.settings = std::move(offered.after.report);
    // The page the player has open still tells of the file before: it is made again.
    return publishReport(outcome, offered.after.bytes, options, doubleClicked, page, kept,
                         checkCode(outcome.settings));
}

} // namespace tolvane::check
