// The property checks: a real run of the plugin passes them all, and each kind of fault, put
// into a copy of that run's record, is caught by the property that rules it.
#include "Properties.h"
#include "ExploreRun.h"
#include "HookTypes.h"
#include "NativeHashes.h"
#include "ScratchDirectory.h"
#include "SimPrinters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

using namespace tolvane::explore;
using tolvane::sim::HookCallKind;
using tolvane::sim::Millis;
using tolvane::sim::Scenario;
using tolvane::sim::TraceEntry;
namespace hash = tolvane::native_hash;

namespace {

// A hint cycle, a press, a mission that makes the plugin ramp back to the speed the game set
// during the start-up wait, and a failing game function.
Scenario cycleScenario() {
    Scenario scenario;
    scenario.duration = 90'000;
    scenario.frameLength = 20;
    scenario.route = {{0.0, 0.0}, {300.0, 40.0}};
    scenario.walkingSpeed = 1.5;
    scenario.targets = {{2'000, std::nullopt, {-200.0, 500.0}}};
    scenario.missions = {{50'000, 60'000}};
    scenario.revealHudPresses = {30'000};
    scenario.windChanges = {{700, 9.5f}};
    scenario.faults = {{{85'000, 85'050}, hash::readTimerA, "timer A gone"}};
    scenario.settingsFile = "HintDuration=3\nAutomaticTriggersInterval=20\n";
    return scenario;
}

bool isNative(const TraceEntry& entry, std::uint64_t native) {
    return entry.kind == HookCallKind::NativeCall && entry.value == native;
}

// Index of the first native call `native` at or after `from` for which `also` holds.
std::size_t find(const std::vector<TraceEntry>& trace, std::uint64_t native,
                 const std::function<bool(std::size_t)>& also = {}, std::size_t from = 0) {
    for (std::size_t index = from; index < trace.size(); ++index) {
        if (isNative(trace[index], native) && (!also || also(index))) {
            return index;
        }
    }
    throw std::runtime_error("no such call in the run");
}

void setLow(hook::Uint64& word, std::uint32_t low) {
    word = (word & 0xFFFFFFFF00000000) | low;
}

std::uint32_t low(std::uint64_t word) {
    return static_cast<std::uint32_t>(word);
}

// A run's record with a trace of its own that a test may change.
struct Record {
    RunOutcome outcome;
    std::vector<TraceEntry> trace;
    std::vector<tolvane::sim::HostError> errors;

    void refresh() {
        outcome.trace = trace;
        outcome.errors = errors;
    }
};

struct Fault {
    const char* name;
    const char* property; // the property that must catch it
    std::function<void(Record&)> put;
};

void PrintTo(const Fault& fault, std::ostream* out) {
    *out << fault.name;
}

const std::vector<Fault> faults{
    {"hintEndsAtExactlyTheDuration", "hint-end",
     [](Record& record) {
         auto& trace = record.trace;
         // The pass that ends a hint: timer B read, then set to 0. Make it read exactly 3000.
         const std::size_t read = find(trace, hash::readTimerB, [&](std::size_t index) {
             return isNative(trace[index + 1], hash::setTimerB);
         });
         setLow(trace[read].served[0], 3000);
     }},
    {"rampStepOffByAQuarter", "speeds-set",
     [](Record& record) {
         auto& trace = record.trace;
         const std::size_t start = find(trace, hash::setWindSpeed);
         const std::size_t step = find(trace, hash::setWindSpeed, {}, start + 1);
         const float value = std::bit_cast<float>(low(trace[step].arguments[0])) + 0.25f;
         trace[step].arguments[0] = std::bit_cast<std::uint32_t>(value);
     }},
    {"headingOffByOneDegree", "heading",
     [](Record& record) {
         auto& trace = record.trace;
         const std::size_t set = find(trace, hash::setWindDirection);
         const float value = std::bit_cast<float>(low(trace[set].arguments[0]));
         trace[set].arguments[0] = std::bit_cast<std::uint32_t>(value == 359.0f ? 0.0f : value + 1);
     }},
    {"rampBackStopsShort", "ramp-back",
     [](Record& record) {
         auto& trace = record.trace;
         const std::size_t mission = find(trace, hash::isMissionActive, [&](std::size_t index) {
             return low(trace[index].served[0]) != 0;
         });
         std::size_t last = find(trace, hash::setWindSpeed, {}, mission);
         while (isNative(trace[last + 2], hash::setWindSpeed)) {
             last += 2;
         }
         trace.erase(trace.begin() + static_cast<std::ptrdiff_t>(last),
                     trace.begin() + static_cast<std::ptrdiff_t>(last + 2));
     }},
    {"hintStartsWithoutPress", "hint-start",
     [](Record& record) {
         auto& trace = record.trace;
         const std::size_t pressed =
             find(trace, hash::isControlJustPressed,
                  [&](std::size_t index) { return low(trace[index].served[0]) != 0; });
         setLow(trace[pressed].served[0], 0);
     }},
    {"activeWithoutTarget", "gates",
     [](Record& record) {
         auto& trace = record.trace;
         const std::size_t set = find(trace, hash::isTargetPointSet, [&](std::size_t index) {
             return low(trace[index].served[0]) != 0;
         });
         setLow(trace[set].served[0], 0);
     }},
    {"failureNotShownInFull", "failure-guard",
     [](Record& record) {
         auto& trace = record.trace;
         const std::size_t step3 = find(trace, hash::displayTextStep3);
         trace.erase(trace.begin() + static_cast<std::ptrdiff_t>(step3));
     }},
    {"timerASetToOne", "hook-protocol",
     [](Record& record) { record.trace[find(record.trace, hash::setTimerA)].arguments[0] = 1; }},
    {"watchdogFired", "gives-way",
     [](Record& record) {
         record.errors.push_back(
             {45'000, "the script made more than 10000 game calls without giving way; it is "
                      "abandoned"});
     }},
    {"scriptEndedWhileEnabled", "script-lifetime",
     [](Record& record) { record.outcome.stateAtEnd = tolvane::sim::ScriptState::Finished; }},
    {"logWithoutItsOpeningLine", "settings-and-log",
     [](Record& record) {
         std::string& log = record.outcome.log;
         log.erase(0, log.find('\n') + 1);
     }},
    {"storeWithAnotherInterval", "settings-and-log",
     [](Record& record) { record.outcome.settingsStore["AutomaticTriggersInterval"] = 40; }},
};

class PropertiesTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        const ScratchDirectory scratch;
        record_ = new Record{runScenario(cycleScenario(), std::filesystem::current_path()), {}, {}};
        record_->trace.assign(record_->outcome.trace.begin(), record_->outcome.trace.end());
        record_->errors.assign(record_->outcome.errors.begin(), record_->outcome.errors.end());
        record_->refresh();
    }
    static void TearDownTestSuite() {
        delete record_;
        record_ = nullptr;
    }

    // A copy of the run's record, with its own trace.
    static Record copy() {
        Record record{RunOutcome{}, record_->trace, record_->errors};
        record.outcome.stateAtEnd = record_->outcome.stateAtEnd;
        record.outcome.endedAt = record_->outcome.endedAt;
        record.outcome.shown = record_->outcome.shown;
        record.outcome.log = record_->outcome.log;
        record.outcome.settingsStore = record_->outcome.settingsStore;
        record.refresh();
        return record;
    }

    static Record* record_;
};

Record* PropertiesTest::record_ = nullptr;

TEST_F(PropertiesTest, TheRealPluginKeepsEveryPromise) {
    const Verdict verdict = checkProperties(cycleScenario(), record_->outcome);
    for (const Violation& violation : verdict.violations) {
        ADD_FAILURE() << violation.property << " at " << violation.at << ": " << violation.detail;
    }
    // The run shows what the faults below are put into.
    EXPECT_EQ(verdict.seen.hintStarts, 1u); // the press; activations are counted apart
    EXPECT_EQ(verdict.seen.hintEnds, 3u);
    EXPECT_GE(verdict.seen.reaims, 10u);
    EXPECT_EQ(verdict.seen.rampsBack, 1u);
    EXPECT_EQ(verdict.seen.caughtFailures, 3u); // one on each frame of the fault
}

class PutFaultTest : public PropertiesTest, public ::testing::WithParamInterface<Fault> {};

TEST_P(PutFaultTest, IsCaughtByItsProperty) {
    Record record = copy();
    GetParam().put(record);
    record.refresh();
    const std::vector<Violation> violations =
        checkProperties(cycleScenario(), record.outcome).violations;
    ASSERT_FALSE(violations.empty());
    EXPECT_EQ(violations.front().property, GetParam().property) << violations.front().detail;
}

INSTANTIATE_TEST_SUITE_P(EachKind, PutFaultTest, ::testing::ValuesIn(faults),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
