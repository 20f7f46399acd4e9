#pragma once
// What a repair does, told on a terminal: a note under each finding it repairs, a sentence on
// what --fix would repair, the questions a double-click asks before it repairs, and the list of
// what it did and did not.

#include "Findings.h"
#include "RepairPlan.h"
#include "ReportWords.h"

#include <ostream>
#include <string>
#include <string_view>

namespace tolvane::check {

// The note a report writes under a finding that --fix (or --fix --names) repairs, such as
// `--fix makes it "Enabled=1"`, or for the window `the repair makes it "Enabled=1"`; empty for
// any other finding.
std::string repairNote(const FindingRepair& repair, Reader reader);

// What --fix, and --fix --names, would repair, in a sentence for the end of a report (for the
// window, in the words of its questions); empty when neither repairs anything.
std::string repairOffer(const RepairPlan& plan, Reader reader);

// What --fix repairs (without --names), counted and listed for a player: "4 problems can be
// repaired: lines 1 to 4", "3 problems can be repaired: the byte-order mark, and lines 2 and 5",
// past a few groups of lines the rest counted; empty when it repairs nothing.
std::string repairableProblems(const RepairPlan& plan);

// What only --fix --names repairs, counted: "2 problems can be repaired by taking the names the
// checker suggests" ("2 more problems" when `more`); empty when nothing.
std::string suggestedNameProblems(const RepairPlan& plan, bool more);

// The questions a double-click asks after the report, before anything is repaired. Only a typed
// yes answers either, so each ends with the language's choice, "[y/N]" ("[j/N]" in German).
struct RepairQuestions {
    // "N problems can be repaired: WHAT. Repair FILE now? Your file is kept as BACKUP. [y/N]";
    // when every repair takes a name the checker suggests, a question about those changes alone.
    // Empty when the plan repairs nothing.
    std::string repair;
    bool repairTakesNames = false; // a yes to `repair` takes the names the checker suggests
    // Asked after a yes to `repair` that did not take them, when some changes take a name the
    // checker suggests: those changes, and whether to make them too. Empty otherwise.
    std::string names;
};

// The questions about the plan's repair of the file named `fileName` (its name as found),
// whose original the repair would keep as `backupName`. Each line of a question fits a console
// 80 columns wide, and names are shown as a terminal may show them.
RepairQuestions repairQuestions(const RepairPlan& plan, std::string_view fileName,
                                std::string_view backupName);

// Writes what the repair (with --names: `withNames`) does, under the heading `done`
// ("Repaired:"), a line for the whole file and each line changed, then "Not repaired:" and a
// line for each left as it is, with why (a change left for want of --names told in the
// reader's words).
void writeRepairs(const RepairPlan& plan, bool withNames, std::string_view done, Reader reader,
                  std::ostream& out);

} // namespace tolvane::check
