/*
 * Overloads PrintTo for the simulator's structures and enumerations, each writing one value as a
 * short phrase. They stand in the types' own namespace, where argument-dependent lookup finds them
 * for an unqualified call. Records made of smaller values pass those parts to the smaller
 * overloads, so a point looks the same by itself and inside a target or a jump.
 */
#pragma once
// Readable GoogleTest output for the simulator's values: a failed comparison shows fields and
// names, not the bytes of an object.

#include "GameFunctions.h"
#include "GameWorld.h"
#include "Scenario.h"
#include "StandInHost.h"
#include "VirtualTime.h"

#include <optional>
#include <ostream>

namespace tolvane::sim {

inline void PrintTo(const Point& point, std::ostream* out) {
    *out << "(" << point.x << ", " << point.y << ")";
}

// An optional belongs to std, but its template argument Point brings this namespace into the
// lookup too.
inline void PrintTo(const std::optional<Point>& point, std::ostream* out) {
    if (point) {
        PrintTo(*point, out);
    } else {
        *out << "none";
    }
}

inline void PrintTo(const Period& period, std::ostream* out) {
    *out << period.from << " to " << period.to << " ms";
}

inline void PrintTo(const TargetPlacement& target, std::ostream* out) {
    *out << "target ";
    PrintTo(target.point, out);
    *out << " set at " << target.set << " ms";
    // A target without a clear time ends after its set time, so the two cases can be told apart.
    if (target.clear) {
        *out << ", cleared at " << *target.clear << " ms";
    }
}

// The scan code passes through int because a character-sized integer would print as a character;
// the braces refuse a narrowing conversion at compile time.
inline void PrintTo(const KeyEvent& event, std::ostream* out) {
    *out << "key " << event.key << " at " << event.at << " ms (repeats " << event.repeats
         << ", scan code " << int{event.scanCode} << ", extended " << event.isExtended << ", alt "
         << event.isWithAlt << ", was down " << event.wasDownBefore << ", up now " << event.isUpNow
         << ")";
}

inline void PrintTo(const GameFunctionFault& fault, std::ostream* out) {
    *out << describeGameFunction(fault.hash) << " fails from " << fault.when.from << " to "
         << fault.when.to << " ms with \"" << fault.message << "\"";
}

inline void PrintTo(const WindChange& change, std::ostream* out) {
    *out << "wind speed " << change.speed << " from " << change.at << " ms";
}

inline void PrintTo(const FrameChange& change, std::ostream* out) {
    *out << "frames of " << change.length << " ms from " << change.at << " ms";
}

inline void PrintTo(const Jump& jump, std::ostream* out) {
    *out << "jump by ";
    PrintTo(jump.by, out);
    *out << " at " << jump.at << " ms";
}

inline void PrintTo(const ScenarioFinding& finding, std::ostream* out) {
    *out << "field '" << finding.field << "': " << finding.problem;
}

inline void PrintTo(const ShownText& shown, std::ostream* out) {
    *out << "\"" << shown.text << "\" at " << shown.at << " ms";
}

// Fields are not padded with zeros: five past seven in the morning shows as 7:5:0.
inline void PrintTo(const CalendarTime& time, std::ostream* out) {
    *out << time.year << "-" << time.month << "-" << time.day << " " << time.hour << ":"
         << time.minute << ":" << time.second;
}

inline void PrintTo(ScriptState state, std::ostream* out) {
    // The enumerator's value is the index, so the names must keep the enumeration's order and grow
    // with it; a value past the end would read outside the array.
    constexpr const char* names[] = {"None",     "Running",      "Waiting",
                                     "Finished", "Unregistered", "Abandoned"};
    *out << names[static_cast<int>(state)];
}

inline void PrintTo(HookCallKind kind, std::ostream* out) {
    constexpr const char* names[] = {
        "ScriptRegister",          "ScriptUnregister",          "ScriptWait",
        "KeyboardHandlerRegister", "KeyboardHandlerUnregister", "NativeCall"};
    *out << names[static_cast<int>(kind)];
}

inline void PrintTo(const CallRecord& entry, std::ostream* out) {
    *out << entry.at << " ms: ";
    PrintTo(entry.kind, out);
    // Arguments, first result slot and failure are shown for a game call alone; the other kinds
    // show just their value.
    if (entry.kind == HookCallKind::GameCall) {
        *out << " " << describeGameFunction(entry.value) << " (";
        for (std::size_t index = 0; index < entry.arguments.size(); ++index) {
            *out << (index == 0 ? "" : ", ") << hexWord(entry.arguments[index]);
        }
        *out << ") -> " << hexWord(entry.served[0]);
        if (!entry.failure.empty()) {
            *out << " threw \"" << entry.failure << "\"";
        }
    } else {
        *out << " " << entry.value;
    }
}

inline void PrintTo(const HostError& error, std::ostream* out) {
    *out << "\"" << error.message << "\" at " << error.at << " ms";
}

} // namespace tolvane::sim
