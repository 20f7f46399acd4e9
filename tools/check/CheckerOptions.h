#pragma once
// The command line of tolvane-check.

#include "Language.h"

#include <optional>
#include <span>
#include <string>
#include <variant>

namespace tolvane::check {

struct CheckerOptions {
    bool help = false;
    bool version = false;
    std::optional<std::string> file; // none: Tolvane.ini in the program's own folder
    std::optional<std::string> html; // where the report page goes, when not beside the file
    bool noWait = false;
    bool fix = false;    // repair the file instead of reporting on it
    bool dryRun = false; // --fix: print what would change, write nothing
    bool names = false;  // --fix: take the names the checker suggests too
    bool patch = false;  // --fix --dry-run: the change as a patch alone, the rest on standard error
    bool support = false; // print the summary to hand on instead of the report
    std::optional<language::Language> language; // --language: none, the system's language
};

// Why the command line cannot be used, in a sentence that names the argument at fault.
struct CheckerUsageError {
    std::string message;
};

// The options of these arguments (the program's name left out), or what is wrong with them.
std::variant<CheckerOptions, CheckerUsageError>
parseCheckerOptions(std::span<char* const> arguments);

// The language the last --language CODE (or --language=CODE) of these arguments names, when it
// is a known one, found before the command line is read as a whole, so that its mistakes are
// told in that language too.
std::optional<language::Language> languageAsked(std::span<char* const> arguments);

} // namespace tolvane::check
