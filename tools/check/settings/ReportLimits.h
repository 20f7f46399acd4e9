#pragma once
// How much of a long report is shown, on the terminal and on the page alike: the first few
// findings of each topic and log lines, lines of the file cut short, and sentences that count
// the rest.

#include "Findings.h"

#include <cstddef>
#include <string>
#include <vector>

namespace tolvane::check {

// How many findings of one topic, and how many log lines, a report shows before it sums up the
// rest: a screenful each.
inline constexpr std::size_t shownPerTopic = 10;
inline constexpr std::size_t shownLogLines = 12;
// How many characters of a line of the file a report shows before it cuts the line.
inline constexpr std::size_t shownLineWidth = 160;
// How many changes of a repair, and lines a repair leaves, the page shows before it counts the
// rest (two screenfuls: a change takes two lines and its reason), and how many lines as they are
// it shows around each change.
inline constexpr std::size_t shownChanges = 2 * shownPerTopic;
inline constexpr std::size_t shownLinesAroundChanges = 2;

// Whether the finding is one of the first shownPerTopic of its topic, which a report shows.
std::vector<bool> shownFindings(const std::vector<Finding>& findings);

// The findings of each topic past shownPerTopic, and those left out already (`unshown`), as
// "and N more ..." sentences.
std::vector<std::string> hiddenFindings(const std::vector<Finding>& findings,
                                        const UnshownFindings& unshown);

// A report shows the first shownLogLines - 1 lines of the plugin's log and the last. The sentence
// that stands, before the last, for the lines it leaves out of `count`; empty when it leaves out
// none.
std::string hiddenLogLines(std::size_t count);

} // namespace tolvane::check
