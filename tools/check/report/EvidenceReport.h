#pragma once
// What the game left behind in the folder checked (the plugin's log and the ASI loader's), told
// in sentences for the terminal and the page alike.

#include "CheckOutcome.h"

#include <string>
#include <utility>
#include <vector>

namespace tolvane::check {

// One thing found, and what to check about it, in order (the likely causes of a missing log).
struct EvidencePoint {
    EvidencePoint(std::string sentence, std::vector<std::string> steps = {})
        : sentence(std::move(sentence)), steps(std::move(steps)) {}

    std::string sentence;
    std::vector<std::string> steps;
};

// The points about the outcome's evidence, in the order a player reads them; none when it
// holds none.
std::vector<EvidencePoint> evidencePoints(const CheckOutcome& outcome);

// The heading over them.
std::string_view evidenceHeading();

} // namespace tolvane::check
