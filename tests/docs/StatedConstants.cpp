/*
 * Finds the figures that a text states where a phrase stands, and lists the constants with the
 * phrases that state them. Text and phrase are first brought to single blanks; the phrase is then
 * cut at each "{}", and the search walks its pieces through the text, reading one figure between
 * each two. The list takes its values from the constants in the included headers, so only the
 * phrases and descriptions are kept by hand. Nothing here opens a file or keeps state between
 * calls: the caller loads the file that a statement names and passes its text to the search.
 */
#include "StatedConstants.h"

#include "ControllerConstants.h"
#include "ExploreCommand.h"
#include "Generator.h"
#include "InputFile.h"
#include "LogFiles.h"
#include "PluginRules.h"
#include "ReportLimits.h"
#include "RunProgress.h"
#include "Scenario.h"
#include "SettingsLoader.h"
#include "SettingsTable.h"
#include "StandInHost.h"
#include "TextFormat.h"

#include <cctype>

namespace tolvane::docs_test {

namespace {

// Paths from the repository's root, since the test puts the source directory and a "/" before
// them. They are views of literals, so they stay valid as map keys after the list that carried
// them is gone.
constexpr std::string_view readme = "README.md";
constexpr std::string_view simulatorPage = "docs/simulator.md";
constexpr std::string_view exploringPage = "docs/exploring.md";
constexpr std::string_view checkerPage = "docs/checker.md";
// A source file, searched as it is written: quotes, escapes and comment signs count as characters
// of the text. A phrase must therefore stand within one string literal, because the quotes between
// two adjoining literals would break the match.
constexpr std::string_view checkerHelp = "tools/check/CheckHelp.cpp";
constexpr std::string_view playersReadme = "release/README.txt";

// Shared by the rows whose constant is told in the same texts, so that they name those texts
// alike.
constexpr std::string_view restatedTexts =
    "the explorer's properties (tolvane-sim explore --help) and its messages";

// The explicit cast lets integers of any type stand in the braced rows of the list, where a
// non-constant integer would not convert to double by itself.
double number(auto value) {
    return static_cast<double>(value);
}

// Only these four ASCII characters part words. A no-break space in UTF-8 is two other bytes and
// stays part of the text, so a phrase written with a plain blank does not match there.
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The cast matters for UTF-8 text: where char is signed, a byte from 0x80 up is negative, and
// std::isdigit is undefined for negative values other than EOF.
bool isDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// The text with every run of blanks made one blank, and the line each character stands on.
struct Words {
    // Both members grow together, one entry in lines for each byte of text, so lines[i] is the
    // line of text[i]. Whatever adds to one must add to the other, or the figures are reported on
    // wrong lines.
    std::string text;
    std::vector<std::size_t> lines;
};

Words wordsOf(std::string_view text) {
    Words words;
    std::size_t line = 1;
    bool blank = false;
    for (const char c : text) {
        if (isBlank(c)) {
            blank = !words.text.empty();
        } else {
            if (blank) {
                words.text += ' ';
                words.lines.push_back(line);
                blank = false;
            }
            words.text += c;
            words.lines.push_back(line);
        }
        // Counted after the character is handled, so a line end still belongs to the line it
        // closes. Only "\n" counts, which makes a CR LF pair one line end.
        line += c == '\n' ? 1 : 0;
    }
    return words;
}

// A figure at `at`: digits, groups of three after commas, and decimals after a point.
std::optional<std::string> figureAt(std::string_view text, std::size_t at) {
    std::size_t end = at;
    while (end < text.size() && isDigit(text[end])) {
        ++end;
    }
    // Without a digit right here there is no figure. A sign is not read either: "-5" gives nothing
    // at its "-".
    if (end == at) {
        return std::nullopt;
    }
    // True only when exactly `count` digits stand at `from`: a further digit makes it false, and
    // so does the end of the text before the count is reached.
    const auto digitsFrom = [&text](std::size_t from, std::size_t count) {
        for (std::size_t index = from; index < from + count; ++index) {
            if (index >= text.size() || !isDigit(text[index])) {
                return false;
            }
        }
        return from + count >= text.size() || !isDigit(text[from + count]);
    };
    // A comma belongs to the figure only before a group of exactly three digits. In "10,000 it"
    // the first loop stops at 2, the group holds, and the end moves by 4 (comma and digits) to 6.
    // In "3, made" and in "1,2345" the comma is left out and the figure is "3" or "1".
    while (end < text.size() && text[end] == ',' && digitsFrom(end + 1, 3)) {
        end += 4;
    }
    // A point needs a digit after it, so a full stop that ends a sentence stays outside: "0.5."
    // gives "0.5" and leaves the last point for the phrase's next words to match.
    if (end + 1 < text.size() && text[end] == '.' && isDigit(text[end + 1])) {
        ++end;
        while (end < text.size() && isDigit(text[end])) {
            ++end;
        }
    }
    return std::string(text.substr(at, end - at));
}

// The commas go first because std::stod stops at the first character that cannot continue a
// number: "10,000" would give 10. The figure must hold a digit, which figureAt ensures; std::stod
// throws on a text without a number.
double valueOf(const std::string& figure) {
    std::string digits;
    for (const char c : figure) {
        if (c != ',') {
            digits += c;
        }
    }
    return std::stod(digits);
}

// The phrase's words between its "{}"s.
std::vector<std::string> piecesOf(std::string_view phrase) {
    // The phrase gets the same treatment as the text, so both have single blanks. Blanks beside a
    // "{}" stay in the pieces: "held {} s, down to" gives "held " and " s, down to".
    const std::string words = wordsOf(phrase).text;
    std::vector<std::string> pieces;
    std::size_t from = 0;
    for (std::size_t at = words.find("{}"); at != std::string::npos; at = words.find("{}", from)) {
        pieces.push_back(words.substr(from, at - from));
        from = at + 2;
    }
    // Added even when it is empty, so there is always one piece more than there are "{}"s and
    // front() is valid for an empty phrase too. An empty last piece matches whatever follows the
    // figure.
    pieces.push_back(words.substr(from));
    return pieces;
}

} // namespace

// Words are compared byte by byte, case included, and with no check for a word's edge, so a phrase
// may also begin inside a longer word. A place counts only when all its pieces and figures fit; a
// phrase without "{}" gives an empty list of figures for each place. No match gives an empty
// result.
std::vector<std::vector<Figure>> findPhrase(std::string_view text, std::string_view phrase) {
    const Words words = wordsOf(text);
    const std::vector<std::string> pieces = piecesOf(phrase);
    std::vector<std::vector<Figure>> found;
    if (pieces.front().empty()) {
        return found; // a phrase begins with words, or it would match every number
    }
    // The search goes on one character after the last start, whether that one fitted or not, so a
    // place that overlaps an earlier candidate is still tried.
    for (std::size_t start = words.text.find(pieces.front()); start != std::string::npos;
         start = words.text.find(pieces.front(), start + 1)) {
        std::size_t at = start + pieces.front().size();
        std::vector<Figure> figures;
        bool fits = true;
        // Piece 0 is already matched by the search above, so each round takes one figure and the
        // piece behind it. For "re-aimed at most every {} ms" on "re-aimed at most every 500 ms",
        // `at` begins 23 characters after the start, reads "500", compares " ms" and ends at 29.
        for (std::size_t piece = 1; piece < pieces.size() && fits; ++piece) {
            // The figure is taken at its full length and never shortened to make the next piece
            // fit. The test of `figure` must stay first in the line below, since the rest reads
            // its size.
            const std::optional<std::string> figure = figureAt(words.text, at);
            fits = figure && words.text.compare(at + figure->size(), pieces[piece].size(),
                                                pieces[piece]) == 0;
            if (fits) {
                // The line is looked up before `at` moves on, while it still points at the
                // figure's first digit. A phrase that begins on one line and has its figure on the
                // next is therefore reported where the figure is.
                figures.push_back({words.lines[at], valueOf(*figure), *figure});
                at += figure->size() + pieces[piece].size();
            }
        }
        if (fits) {
            found.push_back(std::move(figures));
        }
    }
    return found;
}

// For messages and the printed list; the tests compare the doubles themselves and not these texts.
std::string valueText(double value) {
    return text::significant(value, 9);
}

// Rows are filled by position, in the order of StatedConstant's members. Each value is in the unit
// its phrases use: milliseconds are divided by 1000.0 and bytes by 1024.0 * 1024.0, so 2500 ms
// would have to be stated as 2.5 s. A phrase needs enough words to stand only where its constant
// is meant, because the test checks every place it fits. A row without statements has no figure
// checked. The texts must be literals, since the rows keep only views of them.
std::vector<StatedConstant> statedConstants() {
    using namespace controller;
    namespace r = restatement;
    // Looks the value up in the built-in settings, so a changed default reaches the rows below
    // without an edit here, and the phrases that still give the old figure fail the test.
    const auto byDefault = [](Setting setting) { return number(builtIn(setting).value); };
    constexpr std::string_view settingsTable = "config/SettingsTable.h (settingsTable)";
    return {
        // The walk the README tells is run with the built-in settings.
        {"the built-in \"HintWindSpeed\"",
         byDefault(Setting::HintWindSpeed),
         settingsTable,
         std::nullopt,
         {{readme, "to the hint speed {} and straight back"},
          {readme, "whose ramp up still goes to {}."},
          {readme, "an automatic hint follows: up to {},"}},
         "the settings tables of the READMEs and their translations, held by SettingsTableTest"},
        {"the built-in \"NormalWindSpeed\"",
         byDefault(Setting::NormalWindSpeed),
         settingsTable,
         std::nullopt,
         {{readme, "back down to the normal speed {}:"}, {readme, "s, down to {}. The reveal-HUD"}},
         "the settings tables of the READMEs and their translations, held by SettingsTableTest"},
        {"the built-in \"HintDuration\", in seconds",
         byDefault(Setting::HintDuration),
         settingsTable,
         std::nullopt,
         {{readme, "already reads more than the {} s of `HintDuration`"},
          {readme, "held {} s, down to"}},
         "the settings tables of the READMEs and their translations, held by SettingsTableTest"},
        {"the built-in \"AutomaticTriggersInterval\", in seconds",
         byDefault(Setting::AutomaticTriggersInterval),
         settingsTable,
         std::nullopt,
         {{readme, "and hints every {} s: the player walks"},
          {readme, "About {} s after that ramp"}},
         "the settings tables of the READMEs and their translations, held by SettingsTableTest"},
        {"the start-up's wait, before the settings and again after them, in milliseconds",
         number(startupWait),
         "wind/ControllerConstants.h (startupWait)",
         Copy{"tools/restatement/PluginRules.h (startUpWait)", number(r::startUpWait)},
         {{exploringPage, "the script waits {} ms, loads its settings"}},
         restatedTexts},
        {"the speed the start-up sets",
         number(startUpWindSpeed),
         "config/SettingsLoader.h (startUpWindSpeed)",
         Copy{"tools/restatement/PluginRules.h (startUpSpeed)", number(r::startUpSpeed)},
         {{readme, "from the start-up speed {} to the hint speed"},
          {exploringPage, "loads its settings and sets {};"},
          {exploringPage, "every speed set is the start-up {},"}},
         restatedTexts},
        {"the re-aim interval: timer A must read more than this many milliseconds",
         number(reaimAfterMilliseconds),
         "wind/ControllerConstants.h (reaimAfterMilliseconds)",
         Copy{"tools/restatement/PluginRules.h (reaimAfter)", number(r::reaimAfter)},
         {{readme, "re-aimed at most every {} ms"},
          {readme, "the wind's direction is set again when it reads more than {},"},
          {simulatorPage, "re-aimed at most every {} ms"},
          {exploringPage, "only after timer A read more than {},"}},
         "tolvane-sim --help; the explorer's properties (tolvane-sim explore --help) and its "
         "messages; the controller's tests; the benchmark's passes"},
        {"the largest change of speed set at once; a larger one ramps",
         number(largestDirectChange),
         "wind/ControllerConstants.h (largestDirectChange)",
         Copy{"tools/restatement/PluginRules.h (largestDirectChange)",
              number(r::largestDirectChange)},
         {{readme, "a change of wind speed by more than {}, made in steps"},
          {exploringPage, "within {} of the speed it read"}},
         restatedTexts},
        {"the ramp's step",
         number(rampStep),
         "wind/ControllerConstants.h (rampStep)",
         Copy{"tools/restatement/PluginRules.h (rampStep)", number(r::rampStep)},
         {{readme, "made in steps of {}, each followed"},
          {exploringPage, "a ramp that moves by {} toward its target"}},
         restatedTexts},
        {"the wait after each ramp step, in milliseconds",
         number(rampDelayMilliseconds),
         "wind/ControllerConstants.h (rampDelayMilliseconds)",
         Copy{"tools/restatement/PluginRules.h (rampWait)", number(r::rampWait)},
         {{readme, "each followed by a wait of {} ms"},
          {exploringPage, "each step followed by a wait of {} ms"}},
         restatedTexts},
        {"milliseconds of timer B to a second of \"HintDuration\"",
         number(millisecondsPerSecond),
         "wind/ControllerConstants.h (millisecondsPerSecond)",
         Copy{"tools/restatement/PluginRules.h (millisecondsPerSecond)",
              number(r::millisecondsPerSecond)},
         {{readme, "`HintDuration` x {}"}, {exploringPage, "\"HintDuration\" x {}"}},
         restatedTexts},
        {"the most game calls between two waits the explorer allows",
         number(r::mostCallsBetweenWaits),
         "tools/restatement/PluginRules.h (mostCallsBetweenWaits)",
         std::nullopt,
         {{exploringPage, "at most {} game calls between two waits"}},
         restatedTexts},
        {"the game calls after a resumption at which the host abandons a script",
         number(sim::watchdogGameCalls),
         "sim/StandInHost.h (watchdogGameCalls)",
         std::nullopt,
         {{exploringPage, "past {} it abandons the script"}},
         ""},
        {"the longest frame of a generated run, in milliseconds",
         number(explore::longestFrame),
         "tools/explore/Generator.h (longestFrame)",
         std::nullopt,
         {{exploringPage, "frame lengths from 1 to {} ms"}},
         ""},
        {"the earliest moment of a generated fault on the wind's speed, in seconds",
         number(explore::firstCaughtFaultAt) / 1000.0,
         "tools/explore/Generator.h (firstCaughtFaultAt, from the start-up's wait and the "
         "longest frame)",
         std::nullopt,
         {{exploringPage, "pass, from {} s on"}},
         ""},
        {"the most runs a shrinking makes",
         number(explore::shrinkRuns),
         "tools/explore/ExploreCommand.h (shrinkRuns)",
         std::nullopt,
         {{exploringPage, "fails (at most {} runs)"}},
         ""},
        {"the runs of an exploration given no number and no time",
         number(explore::defaultRuns),
         "tools/explore/ExploreCommand.h (defaultRuns)",
         std::nullopt,
         {},
         "tolvane-sim explore --help"},
        {"the longest run a scenario may ask for, in virtual seconds",
         number(sim::longestRun) / 1000.0,
         "sim/Scenario.h (longestRun)",
         std::nullopt,
         {{simulatorPage, "the length of the run, at most {} s"}},
         "tolvane-sim --help and the error of a longer duration"},
        {"the longest run a scenario may ask for, in virtual days",
         number(sim::longestRunDays),
         "sim/Scenario.h (longestRunDays)",
         std::nullopt,
         {{simulatorPage, "s ({} virtual days) |"},
          {simulatorPage, "a duration's {} virtual days."},
          {simulatorPage, "`duration` is at most {} virtual days"}},
         "tolvane-sim --help and the error of a longer duration"},
        {"the largest scenario the simulator reads, in megabytes",
         number(files::scenarioFileMaxBytes) / (1024.0 * 1024.0),
         "tools/files/InputFile.h (scenarioFileMaxBytes)",
         std::nullopt,
         {{simulatorPage, "is read only when it is a regular file of at most {} MB"},
          {simulatorPage, "a device (`/dev/zero`, `COM1`, `NUL`), a pipe, larger than {} MB"}},
         "the simulator's refusal of a larger file (files::refusalReason)"},
        {"the largest settings file the tools read, in megabytes",
         number(files::settingsFileMaxBytes) / (1024.0 * 1024.0),
         "tools/files/InputFile.h (settingsFileMaxBytes)",
         std::nullopt,
         {{checkerPage, "read only when it is a regular file of at most {} MB"},
          {checkerPage, "a device, a pipe, larger than {} MB"}},
         "the checker's and the simulator's refusal of a larger file (refusalWords, "
         "files::refusalReason)"},
        {"the seconds of the machine's time after which a run shows its progress",
         sim_tool::progressAfterSeconds,
         "tools/sim/RunProgress.h (progressAfterSeconds)",
         std::nullopt,
         {{simulatorPage, "A run that takes more than {} s of the machine's time"}},
         "tolvane-sim --help"},
        {"the seconds between two showings of a run's progress on a terminal",
         sim_tool::progressEveryOnTerminal,
         "tools/sim/RunProgress.h (progressEveryOnTerminal)",
         std::nullopt,
         {{simulatorPage, "rewritten in place every {} s on a terminal"}},
         ""},
        {"the seconds between two lines of a run's progress where standard error is no terminal",
         sim_tool::progressEveryInLog,
         "tools/sim/RunProgress.h (progressEveryInLog)",
         std::nullopt,
         {{simulatorPage, "a new line every {} s where standard error"}},
         ""},
        {"the findings of one kind a check report shows before it counts the rest",
         number(check::shownPerTopic),
         "tools/check/settings/ReportLimits.h (shownPerTopic)",
         std::nullopt,
         {{checkerPage, "at most {} findings of each kind"},
          {checkerHelp, "past {} findings of one kind"}},
         ""},
        {"the log lines a check report shows before it counts the rest",
         number(check::shownLogLines),
         "tools/check/settings/ReportLimits.h (shownLogLines)",
         std::nullopt,
         {{checkerPage, "findings of each kind and {} log lines are shown"},
          {checkerHelp, "(and {} log lines)"}},
         ""},
        {"the size of a Tolvane.log from which the checker names it, in megabytes",
         number(check::largeLogMegabytes),
         "tools/check/gamelogs/LogFiles.h (largeLogMegabytes)",
         std::nullopt,
         {{checkerPage, "A log larger than {} MB (`largeLogMegabytes`)"},
          {playersReadme, "A Tolvane.log larger than {} MB is named"}},
         "tolvane-check --help and the sentence of the report, which take the figure from the "
         "constant; the translations of the players' README, held by TranslatedReadmeTest"},
    };
}

} // namespace tolvane::docs_test
