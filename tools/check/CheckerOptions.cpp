#include "CheckerOptions.h"

#include "LanguageChoice.h"
#include "TextFormat.h"
#include "Translation.h"

#include <CLI/CLI.hpp>

#include <string_view>
#include <utility>
#include <vector>

namespace tolvane::check {

namespace {

// How many of the arguments are --language and its code: 2 for "--language de", 1 for
// "--language=de".
std::size_t languageArguments(std::span<char* const> arguments) {
    std::size_t count = 0;
    for (const std::string_view argument : arguments) {
        count += argument == "--language" ? 2 : argument.starts_with("--language=") ? 1 : 0;
    }
    return count;
}

} // namespace

std::variant<CheckerOptions, CheckerUsageError>
parseCheckerOptions(std::span<char* const> arguments) {
    CheckerOptions options;
    std::string file;
    std::string html;
    std::string languageCode;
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
    CLI::Option* languageOption = app.add_option("--language", languageCode)->type_name("CODE");
    CLI::Option* fileOption = app.add_option("FILE", file);
    for (CLI::Option* option : {htmlOption, languageOption, fileOption}) {
        option->multi_option_policy(CLI::MultiOptionPolicy::Throw);
    }
    // CLI11 takes the arguments last first.
    std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
    try {
        app.parse(reversed);
    } catch (const CLI::ParseError& error) {
        return CheckerUsageError{error.what()};
    }
    // --language goes with every other option: the help is read in the language it names.
    if ((options.help || options.version) && arguments.size() != 1 + languageArguments(arguments)) {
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
    if (languageOption->count() > 0) {
        options.language = language::languageOfCode(languageCode);
        if (!options.language) {
            return CheckerUsageError{text::filled(
                // TRANSLATORS: {code} is what the player typed, {codes} the known codes
                // ("en, de, fr, es, pt-BR, ru, pl"), which stay as they are.
                language::tr("--language {code}: no such language; the languages are {codes}"),
                {{"code", languageCode}, {"codes", language::languageCodes()}})};
        }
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
