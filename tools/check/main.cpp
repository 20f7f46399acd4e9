// tolvane-check: checks a Tolvane.ini the way the plugin reads it, and the game folder it lies
// in. See --help.
#include "CheckRuns.h"
#include "CheckerOptions.h"
#include "Desktop.h"
#include "SettingsCheck.h"
#include "VersionText.h"

#include <iostream>
#include <optional>
#include <span>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace {

using namespace tolvane;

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
Tolvane-check.html into the folder. With FILE, checks that settings file only
and writes the report page beside it.

  --html PAGE  write the report page to PAGE instead
  --no-wait    close at once when started by a double-click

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
    if (options->version) {
        std::cout << versionText("tolvane-check");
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
