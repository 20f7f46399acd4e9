#include "CheckerOptions.h"

#include "LanguageChoice.h"
#include "TextFormat.h"
#include "Translation.h"

#include <CLI/CLI.hpp>

#include <algorithm>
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

std::optional<language::Language> languageAsked(std::span<char* const> arguments) {
    constexpr std::string_view option = "--language";
    std::optional<language::Language> asked;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        std::optional<std::string_view> code;
        if (argument == option && i + 1 < arguments.size()) {
            code = arguments[i + 1];
        } else if (argument.starts_with(option) &&
                   argument.substr(option.size()).starts_with('=')) {
            code = argument.substr(option.size() + 1);
        }
        if (code) {
            asked = language::languageOfCode(*code);
        }
    }
    return asked;
}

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
    app.allow_extras(); // told below, in the player's language
    for (CLI::Option* option : {htmlOption, languageOption, fileOption}) {
        option->multi_option_policy(CLI::MultiOptionPolicy::Throw);
    }
    // CLI11 takes the arguments last first.
    std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
    try {
        app.parse(reversed);
    } catch (const CLI::ArgumentMismatch& error) {
        if (!arguments.empty() && std::string_view(arguments.back()) == "--html") {
            return CheckerUsageError{text::filled(
                language::
                    // TRANSLATORS: a mistake on the command line: {option} (--html) is given last,
                    // without the {value} (PAGE) it takes. Keep both as they are.
                tr("{option}: 1 required {value} missing"),
                {{"option", "--html"}, {"value", "PAGE"}})};
        }
        const auto htmls = static_cast<std::size_t>(
            std::ranges::count_if(arguments, [](std::string_view argument) {
                return argument == "--html" || argument.starts_with("--html=");
            }));
        if (htmls > 1) {
            return CheckerUsageError{text::filled(
                language::
                    // TRANSLATORS: a mistake on the command line: {option} (--html) is given
                    // {count} times, but it takes one page. Keep --html as it is.
                tr("{option}: At Most 1 required but received {count}"),
                {{"option", "--html"}, {"count", std::to_string(htmls)}})};
        }
        return CheckerUsageError{error.what()};
    } catch (const CLI::ParseError& error) {
        return CheckerUsageError{error.what()};
    }
    // The arguments are told last first, as CLI11 itself tells them.
    if (const std::vector<std::string> extras = app.remaining(); !extras.empty()) {
        return CheckerUsageError{text::filled(
            language::
                // TRANSLATORS: a mistake on the command line: {arguments} are the arguments the
                // program does not take, as given, separated by blanks.
            trn("The following argument was not expected: {arguments}",
                "The following arguments were not expected: {arguments}", extras.size()),
            {{"arguments", text::joined(std::vector(extras.rbegin(), extras.rend()), " ")}})};
    }
    // --language goes with every other option: the help is read in the language it names.
    if ((options.help || options.version) && arguments.size() != 1 + languageArguments(arguments)) {
        // TRANSLATORS: a mistake on the command line; {option} is --help or --version.
        return CheckerUsageError{text::filled(language::tr("{option} takes no other argument"),
                                              {{"option", options.help ? "--help" : "--version"}})};
    }
    for (const auto& [given, name] :
         {std::pair{options.dryRun, "--dry-run"}, std::pair{options.names, "--names"}}) {
        if (given && !options.fix) {
            return CheckerUsageError{text::filled(
                language::
                    // TRANSLATORS: a mistake on the command line; {option} is --dry-run or --names,
                    // which only --fix takes. Keep --fix as it is.
                tr("{option} goes with --fix"),
                {{"option", name}})};
        }
    }
    if (options.fix && htmlOption->count() > 0) {
        return CheckerUsageError{std::string(
            language::
                // TRANSLATORS: a mistake on the command line; keep --html and --fix as they are.
            tr("--html does not go with --fix, which writes no report page"))};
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
