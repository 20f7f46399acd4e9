#include "CheckerOptions.h"

#include <CLI/CLI.hpp>

#include <utility>
#include <vector>

namespace tolvane::check {

std::variant<CheckerOptions, CheckerUsageError>
parseCheckerOptions(std::span<char* const> arguments) {
    CheckerOptions options;
    std::string file;
    std::string html;
    CLI::App app{"tolvane-check"};
    app.set_help_flag(); // the help is the program's own, see main
    // CLI11 would read "/path" as an option on Windows; paths under Wine often look so.
    app.allow_windows_style_options(false);
    app.add_flag("-h,--help", options.help);
    app.add_flag("--version", options.version);
    CLI::Option* htmlOption = app.add_option("--html", html)->type_name("PAGE");
    app.add_flag("--no-wait", options.noWait);
    app.add_flag("--fix", options.fix);
    app.add_flag("--dry-run", options.dryRun);
    app.add_flag("--names", options.names);
    CLI::Option* fileOption = app.add_option("FILE", file);
    for (CLI::Option* option : {htmlOption, fileOption}) {
        option->multi_option_policy(CLI::MultiOptionPolicy::Throw);
    }
    // CLI11 takes the arguments last first.
    std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
    try {
        app.parse(reversed);
    } catch (const CLI::ParseError& error) {
        return CheckerUsageError{error.what()};
    }
    if ((options.help || options.version) && arguments.size() != 1) {
        return CheckerUsageError{std::string(options.help ? "--help" : "--version") +
                                 " takes no other argument"};
    }
    for (const auto& [given, name] :
         {std::pair{options.dryRun, "--dry-run"}, std::pair{options.names, "--names"}}) {
        if (given && !options.fix) {
            return CheckerUsageError{std::string(name) + " goes with --fix"};
        }
    }
    if (options.fix && htmlOption->count() > 0) {
        return CheckerUsageError{"--html does not go with --fix, which writes no report page"};
    }
    if (htmlOption->count() > 0) {
        options.html = html;
    }
    if (fileOption->count() > 0) {
        options.file = file;
    }
    return options;
}

} // namespace tolvane::check
