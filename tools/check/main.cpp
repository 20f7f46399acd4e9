// tolvane-check: checks a Tolvane.ini the way the plugin reads it. See --help.
#include "SettingsCheck.h"

#include <iostream>
#include <span>
#include <string_view>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace {

constexpr std::string_view defaultFile = "Tolvane.ini";

void writeUsage(std::ostream& out) {
    out << "Usage: tolvane-check [FILE]\n"
           "       tolvane-check --help\n";
}

void writeHelp(std::ostream& out) {
    writeUsage(out);
    out << "\nChecks a Tolvane settings file, by default Tolvane.ini in the current\n"
           "directory (the game folder, where the plugin reads it).\n\n";
    tolvane::explainSettingsCheck(out);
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
    const std::span<char*> arguments(argv + 1, static_cast<std::size_t>(argc > 0 ? argc - 1 : 0));
    if (arguments.size() == 1 &&
        (std::string_view{arguments[0]} == "--help" || std::string_view{arguments[0]} == "-h")) {
        writeHelp(std::cout);
        return tolvane::checkClean;
    }
    if (arguments.size() > 1 || (arguments.size() == 1 && arguments[0][0] == '-')) {
        writeUsage(std::cerr);
        std::cerr << "Run tolvane-check --help for more.\n";
        return tolvane::checkNotChecked;
    }
    const std::string path{arguments.empty() ? defaultFile : std::string_view{arguments[0]}};
    return tolvane::checkSettingsFile(path, std::cout, std::cerr);
}
