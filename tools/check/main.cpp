// tolvane-check: checks a Tolvane.ini the way the plugin reads it, and the game folder it lies
// in. See --help.
#include "CheckHelp.h"
#include "CheckRuns.h"
#include "CheckerOptions.h"
#include "Desktop.h"
#include "Prompt.h"
#include "SettingsCheck.h"
#include "SystemLanguage.h"
#include "TerminalText.h"
#include "Translation.h"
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

using namespace tolvane::check;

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
    // The language first, so that a mistake in the command line is told in it.
    tolvane::language::useLanguage(
        languageAsked(arguments).value_or(tolvane::language::systemLanguage()));
    const auto parsed = parseCheckerOptions(arguments);
    if (const auto* error = std::get_if<CheckerUsageError>(&parsed)) {
        std::cerr << "tolvane-check: " << tolvane::text::terminalText(error->message) << '\n';
        writeUsage(std::cerr);
        // TRANSLATORS: after a mistake on the command line and the usage; keep tolvane-check --help
        // as it is.
        std::cerr << tolvane::language::tr("Run tolvane-check --help for more.") << '\n';
        return checkNotChecked;
    }
    const CheckerOptions& options = std::get<CheckerOptions>(parsed);
    if (options.language) {
        tolvane::language::useLanguage(*options.language);
    }
    if (options.version) {
        std::cout << tolvane::version::versionText("tolvane-check");
        return checkClean;
    }
    if (options.help) {
        writeHelp(std::cout);
        return checkClean;
    }
    const bool doubleClicked = ownsConsoleWindow();
    if (options.support) {
        return printSupportSummary(options);
    }
    const int code = options.fix    ? repairSettingsFile(options)
                     : options.file ? checkOneFile(options, doubleClicked)
                                    : checkGameFolder(options, doubleClicked);
    if (doubleClicked && !options.noWait) {
        waitForEnter(typedInput(), std::cout);
    }
    return code;
}
