// The control functions of the stand-in ScriptHookRDR2.dll over the one StandInHost of the
// library. A failure never leaves a function as an exception: it becomes a result and a message.
#include "SimControl.h"

#include "GameWorld.h"
#include "Scenario.h"
#include "StandInHost.h"
#include "Timeline.h"
#include "TraceCsv.h"

#include <exception>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace tolvane::sim;

// What the control functions keep between calls. The hook calls and misuses are held by the host
// instead, and `phases` refers to those calls by their index.
struct Session {
    std::optional<Scenario> scenario;
    std::unique_ptr<GameWorld> world;
    std::vector<PhaseMark> phases;
    std::vector<TimelineSample> timeline;
    std::string lastError;
};

Session& session() {
    static Session current;
    return current;
}

StandInHost& host() {
    return StandInHost::instance();
}

// Returns -1 so that callers can store the reason and leave in one statement.
int fail(std::string message) {
    session().lastError = std::move(message);
    return -1;
}

// Runs `work`, turning any exception into -1 and its message.
template <typename Work>
int guarded(Work work) {
    try {
        return work();
    } catch (const std::exception& failure) {
        return fail(failure.what());
    } catch (...) {
        return fail("unknown failure");
    }
}

// Opens `path` for writing in binary mode, so the bytes are the same on every target.
template <typename Write>
int writeFile(const char* path, Write write) {
    return guarded([&] {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        if (!out) {
            return fail(std::string(path) + ": cannot be written");
        }
        write(out);
        // Closing flushes what is still buffered, so a failure at that point is seen by the check
        // that follows.
        out.close();
        return out ? 0 : fail(std::string(path) + ": write failed");
    });
}

} // namespace

extern "C" {

int simLoadScenario(const char* path) {
    return guarded([path] {
        const bool builtIn = path == nullptr || *path == '\0';
        // The assignment happens only once loading has succeeded, so a file that throws leaves the
        // earlier scenario in place. A world already running is not rebuilt; the next simStartRun
        // uses the new scenario.
        session().scenario = builtIn ? defaultScenario() : loadScenario(path);
        return 0;
    });
}

// The pointer is into the stored message, so the next failure may invalidate it. Success does not
// clear the text: go by a function's result first.
const char* simLastError() {
    return session().lastError.c_str();
}

std::int64_t simScenarioDuration() {
    return session().scenario ? session().scenario->duration : 0;
}

int simWriteSettingsFile(const char* path) {
    if (!session().scenario) {
        return fail("no scenario loaded");
    }
    const std::optional<std::string>& settings = session().scenario->settingsFile;
    if (!settings) {
        return 0;
    }
    const int written = writeFile(path, [&settings](std::ostream& out) { out << *settings; });
    // writeFile reports success as 0, which here already means that the scenario has no settings,
    // so success becomes 1 and -1 passes through.
    return written == 0 ? 1 : written;
}

int simStartRun() {
    return guarded([] {
        Session& current = session();
        if (!current.scenario) {
            return fail("no scenario loaded");
        }
        // Refused before anything is touched, since a reset would replace the world under a script
        // that is still executing.
        if (host().scriptState() == ScriptState::Running) {
            return fail("a run cannot start from inside the script");
        }
        // The host lets go of the old world before it is destroyed.
        auto world = std::make_unique<GameWorld>(*current.scenario);
        host().reset(world.get());
        current.world = std::move(world);
        // Marks the calls from index 0 on as "load", until simBeginPhase adds another mark.
        current.phases = {{0, "load"}};
        current.timeline.clear();
        return 0;
    });
}

void simBeginPhase(const char* name) {
    guarded([name] {
        // The current trace length is the index of the next call: with 12 calls recorded, the new
        // phase starts at call 12 and the earlier ones keep theirs.
        session().phases.push_back({host().trace().size(), name == nullptr ? "" : name});
        return 0;
    });
}

// Returns nothing, so an exception shows only in simLastError, and that frame gets no timeline
// sample.
void simRunFrame() {
    guarded([] {
        // Read before the frame runs, because afterwards the clock stands at the start of the next
        // one. The sample thus pairs the frame's start time with the world and script state at its
        // end.
        const Millis start = host().now();
        host().runFrame();
        if (session().world) {
            session().timeline.push_back(
                sampleWorld(*session().world, start, host().scriptState()));
        }
        return 0;
    });
}

std::int64_t simNow() {
    return host().now();
}

// The number is passed on as is, so SimScriptState must keep the same values as ScriptState.
int simScriptState() {
    return static_cast<int>(host().scriptState());
}

std::uint64_t simScriptModule() {
    return reinterpret_cast<std::uintptr_t>(host().scriptModule());
}

int simHasKeyboardHandler() {
    return host().hasKeyboardHandler() ? 1 : 0;
}

int simTraceLength() {
    return static_cast<int>(host().trace().size());
}

// A bad index or null `call` gives -1 without setting simLastError, and nothing is copied. A
// native call's arguments, results and failure message are not part of the copy.
int simTraceCall(int index, SimHookCall* call) {
    const auto& trace = host().trace();
    if (call == nullptr || index < 0 || static_cast<std::size_t>(index) >= trace.size()) {
        return -1;
    }
    const TraceEntry& entry = trace[static_cast<std::size_t>(index)];
    *call = {entry.at, static_cast<int>(entry.kind), entry.value};
    return 0;
}

int simErrorCount() {
    return static_cast<int>(host().errors().size());
}

// Points at the stored message itself, not a copy, so read it before the host's error list
// changes.
const char* simErrorText(int index) {
    const auto& errors = host().errors();
    if (index < 0 || static_cast<std::size_t>(index) >= errors.size()) {
        return "";
    }
    return errors[static_cast<std::size_t>(index)].message.c_str();
}

// A misuse at the very start of a run also has time 0, so check the index against simErrorCount to
// tell the two apart.
std::int64_t simErrorTime(int index) {
    const auto& errors = host().errors();
    if (index < 0 || static_cast<std::size_t>(index) >= errors.size()) {
        return 0;
    }
    return errors[static_cast<std::size_t>(index)].at;
}

// The phases go along with the trace because their marks are indexes into it; simStartRun renews
// both together.
int simWriteTrace(const char* path) {
    return writeFile(
        path, [](std::ostream& out) { writeTraceCsv(out, host().trace(), session().phases); });
}

int simWriteTimeline(const char* path) {
    return writeFile(path, [](std::ostream& out) { writeTimelineCsv(out, session().timeline); });
}

int simWriteShownTexts(const char* path) {
    return writeFile(path, [](std::ostream& out) {
        // Written before the world is looked at, so with no run started the file still has its
        // heading and counts as written.
        out << "at_ms,text\n";
        if (!session().world) {
            return;
        }
        for (const ShownText& shown : session().world->shownTexts()) {
            out << shown.at << ',' << csvField(shown.text) << '\n';
        }
    });
}
}
