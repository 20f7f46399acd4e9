#include "SupportText.h"

#include "EvidenceReport.h"
#include "Findings.h"
#include "RepairFailure.h"
#include "ReportLimits.h"
#include "ReportWords.h"
#include "TerminalText.h"
#include "TextFormat.h"
#include "Translation.h"
#include "VersionText.h"

#include <cstdlib>
#include <vector>

namespace tolvane::check {

using language::tr;

namespace {

namespace fs = std::filesystem;

constexpr std::string_view loadingOpening = "ASI: Loading \"";

std::vector<std::string> components(const fs::path& path) {
    std::vector<std::string> parts;
    for (const fs::path& part : path.relative_path()) {
        if (!part.empty() && part != ".") {
            parts.push_back(utf8Path(part));
        }
    }
    return parts;
}

// Whether the path lies in a Windows user's folder: C:\Users\NAME\...
bool inUsersFolder(const std::vector<std::string>& parts) {
    return parts.size() >= 2 && (sameFileName(parts[0], "Users") || parts[0] == "home");
}

std::string joinedFrom(const std::vector<std::string>& parts, std::size_t from) {
    std::string text;
    for (std::size_t i = from; i < parts.size(); ++i) {
        text += (text.empty() ? "" : "/") + parts[i];
    }
    return text;
}

std::string bytesWords(std::uint64_t size) {
    // TRANSLATORS: a file's size in bytes; {size} is a number.
    return text::filled(language::trn("{size} byte", "{size} bytes", size),
                        {{"size", language::groupedNumber(size)}});
}

// A loader's line with the path it names cut to the file's name, so that no folder shows.
std::string withoutFolders(const std::string& line) {
    if (!line.starts_with(loadingOpening)) {
        return line;
    }
    const std::string_view path = std::string_view(line).substr(loadingOpening.size());
    const std::size_t slash = path.find_last_of("\\/");
    return slash == std::string_view::npos
               ? line
               : std::string(loadingOpening) + "...\\" + std::string(path.substr(slash + 1));
}

void pluginLines(const GameFolderEvidence& evidence, std::string& text) {
    if (!evidence.plugin) {
        text += text::filled(
                    // TRANSLATORS: {file} is Tolvane.asi.
                    tr("{file}: not here, or it cannot be read"),
                    {{"file", std::string(pluginFileName)}}) +
                "\n";
        return;
    }
    const DllFacts& facts = *evidence.plugin;
    text += text::filled(
                // TRANSLATORS: {file} is Tolvane.asi, {size} "123 bytes", {digest} 64 hexadecimal
                // digits, {version} a version such as 1.2.0.0.
                tr("{file}: {size}, SHA-256 {digest}, version {version}"),
                {{"file", std::string(pluginFileName)},
                 {"size", bytesWords(facts.size)},
                 {"digest", facts.sha256.empty() ? "-" : facts.sha256},
                 // TRANSLATORS: in the summary, for a DLL without a version resource.
                 {"version", facts.version ? *facts.version : std::string(tr("none"))}}) +
            "\n";
    std::vector<std::string> others;
    for (const FolderFile& file : evidence.loaderFiles) {
        if (!sameFileName(file.name, pluginFileName)) {
            others.push_back(text::terminalText(file.name) + " (" + bytesWords(file.size) + ")");
        }
    }
    text +=
        text::filled(
            // TRANSLATORS: {files} lists files with their sizes, or is "none".
            tr("Beside it, for the script hook and its loader: {files}"),
            {{"files", others.empty() ? std::string(tr("none")) : text::joined(others, ", ")}}) +
        "\n";
}

void settingsLines(const CheckOutcome& outcome, std::string& text) {
    const std::string_view heading =
        // TRANSLATORS: heads the settings in the summary; {file} is the settings file's name.
        tr("Settings in force ({file}):");
    text += text::filled(heading, {{"file", outcome.settingsName}}) + "\n";
    for (const SettingValue& setting : outcome.settings.settings) {
        text += "  " + setting.name + " = " + std::to_string(setting.value) + "  (" +
                settingSource(setting.line) + ")\n";
    }
    // TRANSLATORS: heads the findings in the summary.
    text += std::string(tr("Findings:")) + "\n";
    const std::vector<Finding>& findings = outcome.settings.findings;
    if (findings.empty()) {
        text += "  " + std::string(tr("none")) + "\n";
    }
    const std::vector<bool> shown = shownFindings(findings);
    for (std::size_t i = 0; i < findings.size(); ++i) {
        if (!shown[i]) {
            continue;
        }
        const Finding& finding = findings[i];
        const std::string where =
            finding.shownLine == 0 ? std::string(wholeFileWords()) : lineWords(finding.shownLine);
        text += text::wrappedText(
                    "  ", "  " + labelled(where, labelled(kindWord(finding.kind),
                                                          text::terminalText(finding.text)))) +
                "\n";
    }
    for (const std::string& rest : hiddenFindings(findings, outcome.settings.unshown)) {
        text += "  " + rest + "\n";
    }
}

void logLines(const CheckOutcome& outcome, std::string& text) {
    // TRANSLATORS: heads what the game's logs say, in the summary.
    text += std::string(tr("The game's logs:")) + "\n";
    for (const EvidencePoint& point : evidencePoints(outcome)) {
        text += text::wrappedText("  ", "  " + text::terminalText(point.sentence)) + "\n";
    }
    const GameFolderEvidence& evidence = *outcome.evidence;
    const std::optional<PluginStart>& start = evidence.log.summary.lastStart;
    if (start && !start->shownRejected.empty()) {
        // TRANSLATORS: heads the plugin's own lines, which stay in English.
        text += std::string(tr("Rejected at the last start:")) + "\n";
        for (const std::string& line : start->shownRejected) {
            text += "  " + text::terminalTextCut(line, shownLineWidth, cutMark) + "\n";
        }
    }
    if (!evidence.loader.summary.lines.empty()) {
        text += text::filled(
                    // TRANSLATORS: heads the loader's own lines, which stay in English; {log} is
                    // asiloader.log, {file} Tolvane.asi.
                    tr("What {log} says of {file}:"),
                    {{"log", std::string(loaderLogName)}, {"file", std::string(pluginFileName)}}) +
                "\n";
        for (const std::string& line : evidence.loader.summary.lines) {
            text +=
                "  " + text::terminalTextCut(withoutFolders(line), shownLineWidth, cutMark) + "\n";
        }
    }
}

} // namespace

std::string privateFolderName(const fs::path& folder, const std::optional<fs::path>& home) {
    std::vector<std::string> parts = components(folder.lexically_normal());
    std::string prefix;
    if (home) {
        const std::vector<std::string> homeParts = components(home->lexically_normal());
        if (!homeParts.empty() && parts.size() >= homeParts.size() &&
            std::equal(homeParts.begin(), homeParts.end(), parts.begin(), sameFileName) &&
            folder.root_name() == home->root_name()) {
            parts.erase(parts.begin(),
                        parts.begin() + static_cast<std::ptrdiff_t>(homeParts.size()));
            prefix = "~";
        }
    }
    if (prefix.empty() && inUsersFolder(parts)) {
        parts.erase(parts.begin(), parts.begin() + 2);
        prefix = "~";
    }
    const std::size_t from = parts.size() > 2 ? parts.size() - 2 : 0;
    const std::string last = joinedFrom(parts, from);
    if (from > 0 || prefix.empty()) {
        return last.empty() ? "/" : last;
    }
    return last.empty() ? prefix : prefix + "/" + last;
}

std::optional<fs::path> homeFolder() {
#ifdef _WIN32
    const char* home = std::getenv("USERPROFILE");
#else
    const char* home = std::getenv("HOME");
#endif
    if (home == nullptr || *home == '\0') {
        return std::nullopt;
    }
    return fs::path(home);
}

std::string supportText(const CheckOutcome& checked) {
    // The settings file by its name alone: the path given may name private folders. The
    // summary tells nothing of the repair, which is not copied.
    CheckOutcome outcome;
    outcome.settingsName = fs::path(checked.settingsName).filename().generic_string();
    outcome.installation = checked.installation;
    outcome.settingsRead = checked.settingsRead;
    outcome.settings = withoutRepair(checked.settings);
    outcome.evidence = checked.evidence;
    outcome.folderName = checked.folderName;
    std::string text = text::filled(
                           // TRANSLATORS: the summary's first line; Tolvane is the plugin's name,
                           // tolvane-check the program's; {version} is such as 1.2.0.
                           tr("Tolvane support summary, by tolvane-check {version}"),
                           {{"version", std::string(version::releaseVersion())}}) +
                       "\n";
    const std::string_view folder =
        // TRANSLATORS: in the summary; {folder} is the folder by its last two names only.
        tr("Folder: {folder}");
    text += text::filled(folder, {{"folder", text::terminalText(outcome.folderName)}}) + "\n";
    if (outcome.evidence) {
        pluginLines(*outcome.evidence, text);
    }
    settingsLines(outcome, text);
    if (outcome.evidence) {
        logLines(outcome, text);
    }
    return text;
}

} // namespace tolvane::check
