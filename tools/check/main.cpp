// tolvane-check: checks a Tolvane.ini the way the plugin reads it, and the game folder it lies
// in. See --help.
#include "CheckOutcome.h"
#include "CheckerOptions.h"
#include "Desktop.h"
#include "FileBytes.h"
#include "Installation.h"
#include "ReportPage.h"
#include "SettingsCheck.h"
#include "WindPreview.h"

#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace {

namespace fs = std::filesystem;
using namespace tolvane;

constexpr std::string_view settingsFileName = "Tolvane.ini";
constexpr std::string_view pageName = "Tolvane-check.html";
constexpr std::size_t lineWidth = 78;

void writeUsage(std::ostream& out) {
    out << "Usage: tolvane-check [--html PAGE] [--no-wait] [FILE]\n"
           "       tolvane-check --help\n";
}

void writeHelp(std::ostream& out) {
    writeUsage(out);
    out << R"(
Without FILE, checks the game folder: the folder that holds tolvane-check
itself (not the current directory). It says whether Tolvane.asi, the script
hook ScriptHookRDR2.dll and Tolvane.ini are there, checks Tolvane.ini (without
one, the plugin uses its built-in settings), and writes the report page
Tolvane-check.html into the folder. With FILE, checks that settings file only.

  --html PAGE  write the report page to PAGE (with FILE too)
  --no-wait    close at once when started by a double-click

The report page is one file that any browser shows: the verdict, the
installation, each finding with its line, the settings in force, and a chart
of what the plugin would do to the wind with these settings on a ten-minute
walk in a simulated game. Started by a double-click (or by dropping a settings
file on it), tolvane-check also writes the page, opens it in the default
browser and keeps its window open until Enter is pressed.

)";
    explainSettingsCheck(out);
    out << "  4  (game folder) Tolvane.asi or ScriptHookRDR2.dll is missing: the plugin\n"
           "     cannot load\n";
}

// The report is the same bytes on every system: no CR is added before each LF on Windows.
void useBinaryOutput() {
#ifdef _WIN32
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
#endif
}

// The text broken into lines of at most lineWidth bytes at blanks, each line after the first
// indented like the first.
void writeWrapped(std::ostream& out, std::string_view indent, std::string_view text) {
    std::string line{indent};
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(' ', start);
        end = end == std::string_view::npos ? text.size() : end;
        const std::string_view word = text.substr(start, end - start);
        if (line.size() > indent.size() && line.size() + 1 + word.size() > lineWidth) {
            out << line << '\n';
            line = std::string(indent.size(), ' ');
        } else if (line.size() > indent.size()) {
            line += ' ';
        }
        line += word;
        start = end + 1;
    }
    out << line << '\n';
}

void writeInstallation(const Installation& installation, std::ostream& out) {
    out << "The folder of tolvane-check, which should be the game folder:\n";
    for (const InstalledFile* file :
         {&installation.plugin, &installation.hook, &installation.settings}) {
        out << "  " << file->name << std::string(20 - file->name.size(), ' ')
            << (file->present ? "here" : "missing") << '\n';
    }
    for (const std::string& problem : installation.problems) {
        writeWrapped(out, "- ", problem);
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

bool writePage(const fs::path& page, const std::string& html) {
    std::ofstream stream(page, std::ios::binary | std::ios::trunc);
    stream.write(html.data(), static_cast<std::streamsize>(html.size()));
    return static_cast<bool>(stream.flush());
}

// Where the page goes and how it is named on the console.
struct PagePlace {
    fs::path path;
    std::string shown;
};

// Writes the page and tells where; a page that cannot go beside the settings file of a
// double-click goes to the temporary directory instead. False when it was not written.
bool publishPage(const std::string& html, const PagePlace& place, bool fallBack, std::ostream& out,
                 std::ostream& err) {
    if (writePage(place.path, html)) {
        out << "Report page: " << place.shown << '\n';
        return true;
    }
    err << "cannot write the report page " << place.shown << '\n';
    if (!fallBack) {
        return false;
    }
    const fs::path elsewhere = fs::temp_directory_path() / pageName;
    if (!writePage(elsewhere, html)) {
        return false;
    }
    out << "Report page: " << elsewhere.string() << '\n';
    openWithDefaultProgram(elsewhere);
    return false;
}

int checkGameFolder(const CheckerOptions& options, bool doubleClicked) {
    const fs::path folder = programFolder();
    CheckOutcome outcome;
    outcome.installation = checkInstallation(folder);
    const InstalledFile& settingsFile = outcome.installation->settings;
    outcome.settingsName = settingsFile.present ? settingsFile.foundAs : settingsFileName;
    std::optional<std::string> bytes;
    if (settingsFile.present) {
        bytes = readFileBytes((folder / outcome.settingsName).string().c_str());
        if (!bytes) {
            outcome.installation->problems.push_back(
                outcome.settingsName + " is here but cannot be read (is it open in another "
                                       "program, or not a file?), so the plugin uses its "
                                       "built-in settings.");
        }
    }
    writeInstallation(*outcome.installation, std::cout);
    try {
        outcome.settings = bytes ? examineSettings(*bytes) : builtInSettings();
    } catch (const std::exception& problem) {
        std::cerr << "cannot check the settings file " << outcome.settingsName << ": "
                  << problem.what() << '\n';
        return checkNotChecked;
    }
    outcome.settingsRead = bytes.has_value();
    if (outcome.settingsRead) {
        writeSettingsReport(outcome.settingsName, outcome.settings, std::cout);
    } else {
        writeSettingsTable(outcome.settings.settings, std::cout);
    }
    const Verdict verdict = verdictOf(outcome);
    std::cout << '\n';
    writeWrapped(std::cout, "", verdict.headline);

    const std::string html = reportPage(outcome, makePreview(bytes));
    const PagePlace place = options.html ? PagePlace{*options.html, *options.html}
                                         : PagePlace{folder / pageName, std::string(pageName)};
    if (!publishPage(html, place, doubleClicked && !options.html, std::cout, std::cerr)) {
        return options.html ? checkNotChecked : verdict.code;
    }
    if (doubleClicked) {
        openWithDefaultProgram(place.path);
    }
    return verdict.code;
}

int checkOneFile(const CheckerOptions& options, bool doubleClicked) {
    const std::string& path = *options.file;
    const std::optional<std::string> bytes = readFileBytes(path.c_str());
    if (!bytes) {
        writeUnreadable(path, std::cerr);
        return checkNotChecked;
    }
    CheckOutcome outcome;
    outcome.settingsName = path;
    outcome.settingsRead = true;
    try {
        outcome.settings = examineSettings(*bytes);
    } catch (const std::exception& problem) {
        std::cerr << "cannot check the settings file " << path << ": " << problem.what() << '\n';
        return checkNotChecked;
    }
    const int code = writeSettingsReport(path, outcome.settings, std::cout);
    // A file dropped on the program gets its page beside it, as a double-click does.
    if (!options.html && !doubleClicked) {
        return code;
    }
    const std::string html = reportPage(outcome, makePreview(bytes));
    const PagePlace place = options.html
                                ? PagePlace{*options.html, *options.html}
                                : PagePlace{fs::path(path).parent_path() / pageName,
                                            (fs::path(path).parent_path() / pageName).string()};
    if (!publishPage(html, place, doubleClicked && !options.html, std::cout, std::cerr)) {
        return options.html ? checkNotChecked : code;
    }
    if (doubleClicked) {
        openWithDefaultProgram(place.path);
    }
    return code;
}

} // namespace

int main(int argc, char** argv) {
    useBinaryOutput();
    const std::span<char* const> arguments(argv + 1,
                                           static_cast<std::size_t>(argc > 0 ? argc - 1 : 0));
    const std::optional<CheckerOptions> options = parseCheckerOptions(arguments);
    if (!options) {
        writeUsage(std::cerr);
        std::cerr << "Run tolvane-check --help for more.\n";
        return checkNotChecked;
    }
    if (options->help) {
        writeHelp(std::cout);
        return checkClean;
    }
    const bool doubleClicked = ownsConsoleWindow();
    const int code = options->file ? checkOneFile(*options, doubleClicked)
                                   : checkGameFolder(*options, doubleClicked);
    if (doubleClicked && !options->noWait) {
        waitForEnter(std::cin, std::cout);
    }
    return code;
}
