#pragma once
// What a repair of a settings file does, line by line, and what it leaves to the player: the
// plan that `tolvane-check --fix` carries out, its dry run prints and a report shows.

#include "LineSpans.h"
#include "RepairLine.h"
#include "SettingsLine.h"
#include "SharedText.h"

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

namespace tolvane::check {

// A repair of the file as a whole, made before any line is repaired.
struct FileRepair {
    enum class Kind {
        FromUtf16,           // UTF-16 text saved as UTF-8 (without a byte-order mark)
        ByteOrderMark,       // the UTF-8 byte-order mark before the first line removed
        LoneCarriageReturns, // a line feed put after each carriage return that ended a line
    };
    Kind kind;
    std::string text;                     // what it does, in a phrase
    std::vector<std::size_t> reportLines; // the report's lines it mends (see LineChange)
};

// One line of the file replaced by the line(s) that say to the plugin what it meant.
struct LineChange {
    std::size_t line = 0; // in RepairPlan::text, 1 for the first
    // The line of the report's findings it lies in: the same as `line` unless carriage returns
    // alone ended lines, which the plugin reads as one.
    std::size_t reportLine = 0;
    std::string oldLine;                    // as in RepairPlan::text, without its line end
    std::vector<std::string> newLines;      // what takes its place, in order
    std::vector<SettingsLineReading> meant; // for each new line, what the plugin must read
    std::vector<std::string> fixes;         // what each repair fixes, in phrases
    bool needsNames = false; // it takes a name the checker suggests: made only with --names
};

// Something the repair leaves as it is, and why.
struct Unrepaired {
    std::size_t line = 0;       // in RepairPlan::text; 0 for the file as a whole
    std::size_t reportLine = 0; // the report's line it lies in (see LineChange); 0 likewise
    Unrepairable why = Unrepairable::NotNameValue;
    text::SharedText text; // why, in a phrase: one copy for the many lines left for one reason
};

struct RepairPlan {
    // The file's text once the file repairs are made, as an editor shows it: the lines that
    // LineChange and Unrepaired number. The file's bytes when there is no file repair.
    text::SharedText text; // the report's own text (FileLines) when no file repair changes it
    // For each line of the file as the plugin reads it (the report's lines), the first line of
    // `text` it became, counted from 1; one more at the end, for the line after the last. Empty
    // when the plan repairs nothing.
    std::vector<std::size_t> firstLines;
    std::vector<FileRepair> fileRepairs;
    std::vector<LineChange> changes; // in line order, at most one a line
    // In line order, the file as a whole first; a deque, which grows by blocks, as a file can
    // leave one a line.
    std::deque<Unrepaired> unrepaired;
};

// Whether the plan changes anything without --names (or, `withNames`, with it).
bool repairsAnything(const RepairPlan& plan, bool withNames);

// Whether it changes any line (not only the file as a whole), likewise.
bool changesLines(const RepairPlan& plan, bool withNames);

// The repaired file: the plan's text with every change made (those that need --names only
// `withNames`), every other byte as it is.
std::string repairedBytes(const RepairPlan& plan, bool withNames);

// The same for the lines `first` to `end` (not included) of the plan's text, counted from 0,
// each with its line end: the bytes those lines become in the repaired file. `spans` are the
// text's (lineSpans(plan.text)).
std::string repairedLines(const RepairPlan& plan, const LineSpans& spans, std::size_t first,
                          std::size_t end, bool withNames);

} // namespace tolvane::check
