/*
 * Turns hint causes, ramp goals, spans and timeline rows into readable words when a GoogleTest
 * check fails. GoogleTest finds each PrintTo by argument-dependent lookup, so an overload takes
 * effect wherever this header is included. A hint's span prints its cause through the overload for
 * causes, and both span printers leave the times to the simulator's own printer.
 */
#pragma once
// Readable GoogleTest output for what the simulator's tools read from a run.

#include "PluginActivity.h"
#include "SimPrinters.h"
#include "Timeline.h"

#include <ostream>

namespace tolvane::outputs {

inline void PrintTo(HintCause cause, std::ostream* out) {
    *out << causeName(cause, Wording::Full);
}

inline void PrintTo(RampGoal goal, std::ostream* out) {
    *out << rampText(goal);
}

inline void PrintTo(const HintSpan& hint, std::ostream* out) {
    PrintTo(hint.cause, out);
    *out << " hint, ";
    sim::PrintTo(hint.when, out);
    *out << ", " << hint.restarts << " restarts";
}

inline void PrintTo(const RampSpan& ramp, std::ostream* out) {
    *out << "ramp " << rampText(ramp.goal) << " " << ramp.fromSpeed << " -> " << ramp.toSpeed
         << " in " << ramp.steps << " steps, ";
    sim::PrintTo(ramp.when, out);
}

inline void PrintTo(const TimelineRow& row, std::ostream* out) {
    *out << row.at << " ms: active " << row.active << ", hint " << row.hint << ", ramp "
         << rampText(row.ramp) << ", wind " << row.windSpeed << " heading " << row.windHeading
         << ", \"" << row.what << "\"";
}

} // namespace tolvane::outputs
