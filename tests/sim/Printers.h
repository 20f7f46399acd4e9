#pragma once
// Readable gtest output for the simulator's values and the test tables over them.

#include "Scenario.h"

#include <optional>
#include <ostream>

namespace tolvane::sim {

inline void PrintTo(const Point& point, std::ostream* out) {
    *out << "(" << point.x << ", " << point.y << ")";
}

inline void PrintTo(const ScenarioFinding& finding, std::ostream* out) {
    *out << "field '" << finding.field << "': " << finding.problem;
}

inline void PrintTo(const std::optional<Point>& point, std::ostream* out) {
    if (point) {
        PrintTo(*point, out);
    } else {
        *out << "none";
    }
}

} // namespace tolvane::sim
