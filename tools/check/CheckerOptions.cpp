#include "CheckerOptions.h"

#include "LanguageChoice.h"
#include "TextFormat.h"
#include "Translation.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <array>
#include <optional>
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

// The options that take a value, with the word the usage gives the value.
struct ValueOption {
    std::string_view name;
    std::string_view value;
};
constexpr ValueOption htmlOptionName{"--html", "PAGE"};
constexpr ValueOption languageOptionName{"--language", "CODE"};
constexpr std::array valueOptions{htmlOptionName, languageOptionName};
constexpr std::array<std::string_view, 7> flagNames{"--help",    "--version", "--no-wait", "--fix",
                                                    "--dry-run", "--names",   "--patch"};

// Whether the argument gives this option, alone ("--html") or with its value ("--html=x").
bool givesOption(std::string_view argument, std::string_view option) {
    return argument == option ||
           (argument.starts_with(option) && argument.substr(option.size()).starts_with('='));
}

// A mistake with an option that the command-line reader would tell in words of its own: a
// value option given last without its value or given twice, a flag given a value. The
// arguments are as given, first first.
std::optional<CheckerUsageError> optionMistake(std::span<char* const> arguments) {
    for (const ValueOption& option : valueOptions) {
        const bool withoutValue =
            (!arguments.empty() && std::string_view(arguments.back()) == option.name) ||
            std::ranges::any_of(arguments, [&](std::string_view argument) {
                return argument.size() == option.name.size() + 1 &&
                       argument.starts_with(option.name) && argument.back() == '=';
            });
        if (withoutValue) {
            return CheckerUsageError{text::filled(
                // TRANSLATORS: a mistake on the command line: {option} (--html, --language) is
                // given last or with "=" and nothing after it, without the {value} (PAGE, CODE)
                // it takes. Keep both as they are.
                language::tr("{option} needs a {value} after it"),
                {{"option", std::string(option.name)}, {"value", std::string(option.value)}})};
        }
        const auto given = static_cast<std::size_t>(
            std::ranges::count_if(arguments, [&](std::string_view argument) {
                return givesOption(argument, option.name);
            }));
        if (given > 1) {
            return CheckerUsageError{text::filled(
                // TRANSLATORS: a mistake on the command line: {option} (--html, --language) is
                // given {count} times, but it takes one {value} (PAGE, CODE). Keep both as they
                // are.
                language::trn("{option} takes one {value}, but it was given {count} time",
                              "{option} takes one {value}, but it was given {count} times", given),
                {{"option", std::string(option.name)},
                 {"value", std::string(option.value)},
                 {"count", std::to_string(given)}})};
        }
    }
    for (const std::string_view argument : arguments) {
        for (const std::string_view flag : flagNames) {
            if (argument.starts_with(flag) && argument.substr(flag.size()).starts_with('=')) {
                return CheckerUsageError{text::filled(
                    // TRANSLATORS: a mistake on the command line: {option} (such as --fix) was
                    // given a value ("--fix=yes"), which it does not take. Keep it as it is.
                    language::tr("{option} takes no value: give it alone"),
                    {{"option", std::string(flag)}})};
            }
        }
    }
    return std::nullopt;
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
    CLI::Option* htmlOption = app.add_option(std::string(htmlOptionName.name), html)
                                  ->type_name(std::string(htmlOptionName.value));
    app.add_flag("--no-wait", options.noWait);
    app.add_flag("--fix", options.fix);
    app.add_flag("--dry-run", options.dryRun);
    app.add_flag("--names", options.names);
    app.add_flag("--patch", options.patch);
    app.add_flag("--support", options.support);
    CLI::Option* languageOption = app.add_option(std::string(languageOptionName.name), languageCode)
                                      ->type_name(std::string(languageOptionName.value));
    CLI::Option* fileOption = app.add_option("FILE", file);
    app.allow_extras(); // told below, in the player's language
    for (CLI::Option* option : {htmlOption, languageOption, fileOption}) {
        option->multi_option_policy(CLI::MultiOptionPolicy::Throw);
    }
    if (std::optional<CheckerUsageError> mistake = optionMistake(arguments)) {
        return *mistake;
    }
    // CLI11 takes the arguments last first.
    std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
    try {
        app.parse(reversed);
    } catch (const CLI::ParseError&) {
        // Its own words would be English and its own: the mistakes it finds are told above,
        // and anything else is told so, with the usage after it.
        return CheckerUsageError{std::string(
            // TRANSLATORS: a mistake on the command line that no other message tells; the usage
            // follows. tolvane-check is the program's name: keep it as it is.
            language::tr("tolvane-check does not take this command line"))};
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
    if (options.patch && !(options.fix && options.dryRun)) {
        return CheckerUsageError{std::string(language::
                                                 // TRANSLATORS: a mistake on the command line; keep
                                                 // --patch, --fix and --dry-run as they are.
                                             tr("--patch goes with --fix --dry-run"))};
    }
    if (options.support && (options.fix || htmlOption->count() > 0)) {
        return CheckerUsageError{std::string(
            language::
                // TRANSLATORS: a mistake on the command line; keep --support, --fix and --html as
                // they are.
            tr("--support goes with neither --fix nor --html: it prints a summary and writes "
               "nothing"))};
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
