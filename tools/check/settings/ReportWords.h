#pragma once
// The words every report of the checker uses for where a finding or a repair lies, in the
// language in use: on the terminal and on the page alike.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane::check {

// Who reads a report on the terminal: someone at a command line, who repairs by the options
// --fix and --names, or a player in the window a double-click opened, who answers its questions
// and never sees a command.
enum class Reader { CommandLine, Window };

// The text after what it is about, as the language joins them: "line 5: the quotes removed",
// "rejected: ..."; in French with a no-break space before the colon.
std::string labelled(std::string_view label, std::string_view text);

// A sentence that the lines under it continue, ended as the language ends it: "...suggests:".
std::string introducing(std::string_view sentence);

// A line of the file by its number: "line 5".
std::string lineWords(std::size_t line);

// Where a setting's value comes from: "default" for its built-in value, or the line that set it.
std::string settingSource(std::size_t line);

// The file as a whole, where a finding or a repair is about no one line: "the whole file".
std::string_view wholeFileWords();

// The heading over the plugin's log lines: "What the plugin writes to Tolvane.log".
std::string_view logHeading();

// The mark a cut line of the player's ends with, for the bytes left out: "[... 5 more bytes]".
// The checker's text::CutMark, on the terminal and on the page.
std::string cutMark(std::size_t leftOut);

// The numbers of these lines (in order) as a sentence lists them, a run of three or more as
// "3 to 6", the groups past the first few counted: "1 to 4, 7 and 9", "2, 5, ... and 12 more".
// Short however many lines there are, so a text that lists them stays small.
std::string listedLineNumbers(const std::vector<std::size_t>& lines);

// A run of consecutive line numbers, first to last.
struct LineRun {
    std::size_t first = 0;
    std::size_t last = 0;
};

// Adds the line (after those added before) to the runs.
void addLine(std::vector<LineRun>& runs, std::size_t line);

// The same list of the lines of these runs (in order, each as long as it goes): a million
// consecutive lines kept as one run.
std::string listedLineNumbers(const std::vector<LineRun>& runs);

} // namespace tolvane::check
