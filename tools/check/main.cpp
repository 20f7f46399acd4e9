// tolvane-check: checks a Tolvane.ini the way the plugin reads it, and the game folder it lies
// in. See --help.
#include "CheckRuns.h"
#include "CheckerOptions.h"
#include "Desktop.h"
#include "SettingsCheck.h"
#include "TerminalText.h"
#include "VersionText.h"

#include <iostream>
#include <span>
#include <variant>

#ifdef _WIN32
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#endif

namespace {

using namespace tolvane;

void writeUsage(std::ostream& out) {
    out << "Usage: tolvane-check [--html PAGE] [--no-wait] [FILE]\n"
           "       tolvane-check --help\n"
           "       tolvane-check --version\n";
}

void writeHelp(std::ostream& out) {
    writeUsage(out);
    out << R"(
Without FILE, checks the game folder: the folder that holds tolvane-check
itself (not the current directory). It says whether Tolvane.asi, the script
hook ScriptHookRDR2.dll and Tolvane.ini are there, checks Tolvane.ini (without
one, the plugin uses its built-in settings), and writes the report page
Tolvane-check.html into the folder. With FILE, checks that settings file only
and writes the report page beside it.

  --html PAGE  write the report page to PAGE instead
  --no-wait    close at once when started by a double-click
  --version    print the version and the commit it was built from

The report page is one file that any browser shows: the verdict, the
installation, each finding with its line, the settings in force, and a chart
of what the plugin would do to the wind with these settings on a ten-minute
walk in a simulated game. Started by a double-click (or by dropping a settings
file on it), tolvane-check also opens the page in the default browser and keeps
its window open until Enter is pressed.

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

#ifdef _WIN32
// The console's output code page before the program set it to UTF-8; 0 when it set none.
UINT consoleCodePageBefore = 0;

void restoreConsoleCodePage() {
    std::cout.flush();
    std::cerr.flush();
    SetConsoleOutputCP(consoleCodePageBefore);
}
#endif

// The report is UTF-8; a Windows console shows its OEM code page unless told otherwise, which
// would turn a player's "\xC3\x89" into two other characters. Put back at exit. Output to the
// console is buffered, so that the bytes of one character reach it in one write: written one
// by one, each would show as a character that cannot be shown.
void showUtf8OnConsole() {
#ifdef _WIN32
    constexpr std::size_t consoleBuffer = 1 << 16;
    for (FILE* stream : {stdout, stderr}) {
        if (_isatty(_fileno(stream))) {
            std::setvbuf(stream, nullptr, _IOFBF, consoleBuffer);
        }
    }
    consoleCodePageBefore = GetConsoleOutputCP();
    if (consoleCodePageBefore != 0 && consoleCodePageBefore != CP_UTF8 &&
        SetConsoleOutputCP(CP_UTF8)) {
        std::atexit(restoreConsoleCodePage);
    }
#endif
}

} // namespace

int main(int argc, char** argv) {
    useBinaryOutput();
    showUtf8OnConsole();
    const std::span<char* const> arguments(argv + 1,
                                           static_cast<std::size_t>(argc > 0 ? argc - 1 : 0));
    const auto parsed = parseCheckerOptions(arguments);
    if (const auto* error = std::get_if<CheckerUsageError>(&parsed)) {
        std::cerr << "tolvane-check: " << terminalText(error->message) << '\n';
        writeUsage(std::cerr);
        std::cerr << "Run tolvane-check --help for more.\n";
        return checkNotChecked;
    }
    const CheckerOptions& options = std::get<CheckerOptions>(parsed);
    if (options.version) {
        std::cout << versionText("tolvane-check");
        return checkClean;
    }
    if (options.help) {
        writeHelp(std::cout);
        return checkClean;
    }
    const bool doubleClicked = ownsConsoleWindow();
    const int code = options.file ? checkOneFile(options, doubleClicked)
                                  : checkGameFolder(options, doubleClicked);
    if (doubleClicked && !options.noWait) {
        waitForEnter(std::cin, std::cout);
    }
    return code;
}
