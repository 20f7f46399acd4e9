#pragma once
// Tolvane-check.html: the report of a check as one self-contained page (inline CSS and SVG,
// no script, nothing fetched), for a player to open in a browser.

#include "CheckOutcome.h"
#include "WindPreview.h"

#include <optional>
#include <string>

namespace tolvane::check {

// The preview, or why there is none.
struct PreviewOrProblem {
    std::optional<WindPreview> preview;
    std::string problem;
};

// The page: the verdict, the installation (for a folder check), each finding with its line
// number and that line's text, the repair on offer (RepairSection.h), the settings in force
// with where each comes from, the preview and the plugin's log lines. Every byte that comes
// from the player is escaped.
std::string reportPage(const CheckOutcome& outcome, const PreviewOrProblem& preview);

} // namespace tolvane::check
