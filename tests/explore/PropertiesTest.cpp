// The property checks: a real run of the plugin passes them all, and each kind of fault, put
// into a copy of that run's record, is caught by the property that rules it, whatever the
// plugin does about the other properties.
#include "CallReader.h"
#include "HookTypes.h"
#include "NativeHashes.h"
#include "PropertyCheck.h"
#include "RunRecord.h"
#include "ScratchDirectory.h"
#include "SimPrinters.h"
#include "SimRun.h"
#include "TraceRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

using namespace tolvane::restatement;
using tolvane::run::RunRecord;
using tolvane::sim::CallRecord;
using tolvane::sim::HookCallKind;
using tolvane::sim::Millis;
using tolvane::sim::Scenario;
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

// Index of the first call of the game function `hash` at or after `from` for which `also` holds.
std::size_t find(const std::vector<CallRecord>& trace, std::uint64_t hash,
                 const std::function<bool(std::size_t)>& also = {}, std::size_t from = 0) {
    for (std::size_t index = from; index < trace.size(); ++index) {
        if (trace[index].calls(hash) && (!also || also(index))) {
            return index;
        }
    }
    throw std::runtime_error("no such call in the run");
}

void setLow(hook::Uint64& word, std::uint32_t low) {
    word = (word & 0xFFFFFFFF00000000) | low;
}

// A run's record, all of it the test's own to change.
struct Record {
    std::vector<CallRecord> trace;
    std::size_t loadCalls = 0;   // the trace's first calls, made as the plugin loaded
    std::size_t unloadCalls = 0; // its last calls, made as it unloaded
    std::vector<tolvane::sim::ShownText> shown;
    std::vector<tolvane::sim::HostError> errors;
    tolvane::sim::ScriptState stateAtEnd{};
    Millis endedAt = 0;
    std::string log;
    std::map<std::string, std::int32_t> settingsStore;
};

// Keeps every call of a run, for faults to be put into.
class KeptCalls final : public tolvane::run::RunReader {
  public:
    void read(const CallRecord& entry) override { calls.read(entry); }
    tolvane::sim::TraceRecorder calls;
};

// Runs the scenario in the current directory, its calls kept.
Record recordOf(const Scenario& scenario) {
    KeptCalls kept;
    tolvane::run::RunPlan plan;
    plan.readers = {&kept};
    const RunRecord run = tolvane::run::runPlugin(scenario, plan, *tolvane::run::linkedPlugin(),
                                                  std::filesystem::current_path());
    return {kept.calls.take(),
            run.cycles.back().loadCalls.size(),
            run.cycles.back().unloadCalls.size(),
            run.world->shownTexts(),
            run.cycles.back().hostErrors,
            run.stateAtEnd,
            run.endedAt,
            run.log,
            run.settingsStore};
}

// Every property checked on the record, its calls read one by one as a run makes them, each in
// its phase.
PropertyResults resultsOf(const Record& record) {
    const Scenario scenario = cycleScenario();
    PropertyCheck check(scenario, record.shown);
    const std::size_t unloadFrom = record.trace.size() - record.unloadCalls;
    check.enterPhase(tolvane::run::RunPhase::Load);
    for (std::size_t index = 0; index < record.trace.size(); ++index) {
        if (index == record.loadCalls) {
            check.enterPhase(tolvane::run::RunPhase::Run);
        }
        if (index == unloadFrom) {
            check.enterPhase(tolvane::run::RunPhase::Unload);
        }
        check.read(record.trace[index]);
    }
    RunRecord end;
    end.cycles.emplace_back().hostErrors = record.errors;
    end.stateAtEnd = record.stateAtEnd;
    end.endedAt = record.endedAt;
    end.log = record.log;
    end.settingsStore = record.settingsStore;
    return check.results(end);
}

// The first rule the record's calls break, and the index of the call that showed it.
struct BrokenCall {
    Violation violation;
    std::size_t call = 0;
};

std::optional<BrokenCall> firstBrokenCall(const Record& record) {
    const Scenario scenario = cycleScenario();
    const SettingsReference settings = referenceSettings(scenario.settingsFile);
    CallReader reader(scenario, settings, record.shown);
    for (std::size_t index = 0; index < record.trace.size(); ++index) {
        reader.read(record.trace[index]);
        if (std::optional<Violation> violation = reader.violation()) {
            return BrokenCall{std::move(*violation), index};
        }
    }
    return std::nullopt;
}

struct Fault {
    const char* name;
    PropertyName property; // the property that must catch it
    // Puts the fault into the record; for a fault in the calls, the index of the call changed.
    std::function<std::optional<std::size_t>(Record&)> put;
};

void PrintTo(const Fault& fault, std::ostream* out) {
    *out << fault.name;
}

const std::vector<Fault> faults{
    {"hintEndsAtExactlyTheDuration", PropertyName::HintEnd,
     [](Record& record) -> std::optional<std::size_t> {
         auto& trace = record.trace;
         // The pass that ends a hint: timer B read, then set to 0. Make it read exactly 3000.
         const std::size_t read = find(trace, hash::readTimerB, [&](std::size_t index) {
             return trace[index + 1].calls(hash::setTimerB);
         });
         setLow(trace[read].served[0], 3000);
         return read;
     }},
    {"rampStepOffByAQuarter", PropertyName::SpeedsSet,
     [](Record& record) -> std::optional<std::size_t> {
         auto& trace = record.trace;
         const std::size_t start = find(trace, hash::setWindSpeed);
         const std::size_t step = find(trace, hash::setWindSpeed, {}, start + 1);
         const float value = trace[step].floatArgument(0) + 0.25f;
         trace[step].arguments[0] = std::bit_cast<std::uint32_t>(value);
         return step;
     }},
    {"headingOffByOneDegree", PropertyName::Heading,
     [](Record& record) -> std::optional<std::size_t> {
         auto& trace = record.trace;
         const std::size_t set = find(trace, hash::setWindDirection);
         const float value = trace[set].floatArgument(0);
         trace[set].arguments[0] = std::bit_cast<std::uint32_t>(value == 359.0f ? 0.0f : value + 1);
         return set;
     }},
    {"rampBackStopsShort", PropertyName::RampBack,
     [](Record& record) -> std::optional<std::size_t> {
         auto& trace = record.trace;
         const std::size_t mission = find(trace, hash::isMissionActive, [&](std::size_t index) {
             return trace[index].booleanResult();
         });
         std::size_t last = find(trace, hash::setWindSpeed, {}, mission);
         while (trace[last + 2].calls(hash::setWindSpeed)) {
             last += 2;
         }
         trace.erase(trace.begin() + static_cast<std::ptrdiff_t>(last),
                     trace.begin() + static_cast<std::ptrdiff_t>(last + 2));
         return last;
     }},
    {"hintStartsWithoutPress", PropertyName::HintStart,
     [](Record& record) -> std::optional<std::size_t> {
         auto& trace = record.trace;
         const std::size_t pressed =
             find(trace, hash::isControlJustPressed,
                  [&](std::size_t index) { return trace[index].booleanResult(); });
         setLow(trace[pressed].served[0], 0);
         return pressed;
     }},
    // The activity then shows no press, and the timeline calls one lost that a pass polled.
    {"pressPolledButAnsweredUnpressed", PropertyName::TimelineLabels,
     [](Record& record) -> std::optional<std::size_t> {
         auto& trace = record.trace;
         const std::size_t pressed =
             find(trace, hash::isControlJustPressed,
                  [&](std::size_t index) { return trace[index].booleanResult(); });
         setLow(trace[pressed].served[0], 0);
         return std::nullopt; // labels are checked however the calls break other rules
     }},
    {"activeWithoutTarget", PropertyName::Gates,
     [](Record& record) -> std::optional<std::size_t> {
         auto& trace = record.trace;
         const std::size_t set = find(trace, hash::isTargetPointSet, [&](std::size_t index) {
             return trace[index].booleanResult();
         });
         setLow(trace[set].served[0], 0);
         return set;
     }},
    {"failureNotShownInFull", PropertyName::FailureGuard,
     [](Record& record) -> std::optional<std::size_t> {
         auto& trace = record.trace;
         const std::size_t step3 = find(trace, hash::displayTextStep3);
         trace.erase(trace.begin() + static_cast<std::ptrdiff_t>(step3));
         return step3;
     }},
    {"timerASetToOne", PropertyName::HookProtocol,
     [](Record& record) -> std::optional<std::size_t> {
         const std::size_t set = find(record.trace, hash::setTimerA);
         record.trace[set].arguments[0] = 1;
         return set;
     }},
    {"watchdogFired", PropertyName::GivesWay,
     [](Record& record) -> std::optional<std::size_t> {
         record.errors.push_back(
             {45'000, tolvane::sim::HostErrorKind::Abandoned,
              "the script made more than 10000 game calls without giving way; it is abandoned"});
         return std::nullopt;
     }},
    {"scriptEndedWhileEnabled", PropertyName::ScriptLifetime,
     [](Record& record) -> std::optional<std::size_t> {
         record.stateAtEnd = tolvane::sim::ScriptState::Finished;
         return std::nullopt;
     }},
    {"logWithoutItsOpeningLine", PropertyName::SettingsAndLog,
     [](Record& record) -> std::optional<std::size_t> {
         record.log.erase(0, record.log.find('\n') + 1);
         return std::nullopt;
     }},
    {"storeWithAnotherInterval", PropertyName::SettingsAndLog,
     [](Record& record) -> std::optional<std::size_t> {
         record.settingsStore["AutomaticTriggersInterval"] = 40;
         return std::nullopt;
     }},
};

// Whether the results hold a violation of the property that the other lacks.
bool showsNew(const PropertyResults& results, const PropertyResults& before,
              PropertyName property) {
    return std::any_of(
        results.violations.begin(), results.violations.end(), [&](const Violation& found) {
            return found.property == property &&
                   std::none_of(before.violations.begin(), before.violations.end(),
                                [&](const Violation& old) {
                                    return old.property == property && old.at == found.at &&
                                           old.detail == found.detail;
                                });
        });
}

class PropertiesTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        const ScratchDirectory scratch;
        record_ = new Record(recordOf(cycleScenario()));
    }
    static void TearDownTestSuite() {
        delete record_;
        record_ = nullptr;
    }

    static Record* record_;
};

Record* PropertiesTest::record_ = nullptr;

TEST_F(PropertiesTest, TheRealPluginKeepsEveryPromise) {
    const PropertyResults results = resultsOf(*record_);
    for (const Violation& violation : results.violations) {
        ADD_FAILURE() << violation.property << " at " << violation.at << ": " << violation.detail;
    }
    // The run shows what the faults below are put into.
    EXPECT_EQ(results.seen.hintStarts, 1u); // the press; activations are counted apart
    EXPECT_EQ(results.seen.hintEnds, 3u);
    EXPECT_GE(results.seen.reaims, 10u);
    EXPECT_EQ(results.seen.rampsBack, 1u);
    EXPECT_EQ(results.seen.caughtFailures, 3u); // one on each frame of the fault
}

// Read one call at a time, the restatement names each call of the real run before it comes.
TEST_F(PropertiesTest, TheReaderNamesEveryCallBeforeItComes) {
    const Scenario scenario = cycleScenario();
    const SettingsReference settings = referenceSettings(scenario.settingsFile);
    CallReader reader(scenario, settings, record_->shown);
    std::size_t calls = 0;
    for (const CallRecord& call : record_->trace) {
        if (call.kind == HookCallKind::GameCall || call.kind == HookCallKind::ScriptWait) {
            const std::string name = call.kind == HookCallKind::ScriptWait
                                         ? "scriptWait(" + std::to_string(call.value) + ")"
                                         : std::string(call.function()->name);
            ASSERT_TRUE(reader.dueCall().starts_with(name + " ("))
                << "call " << calls << " at " << call.at << " ms is " << name << ", but due was "
                << reader.dueCall();
            ++calls;
        }
        reader.read(call);
    }
    EXPECT_GT(calls, 10'000u);
    EXPECT_FALSE(reader.violation());
    EXPECT_EQ(reader.dueCall(), "getPlayerCharacter (every pass begins with the player)");
}

class PutFaultTest : public PropertiesTest, public ::testing::WithParamInterface<Fault> {};

// Only the property under test is looked at. A fault in the calls is read only where the
// plugin's calls before it keep every rule: where they break another property first, that
// property's own test and TheRealPluginKeepsEveryPromise report it, and this case is skipped.
TEST_P(PutFaultTest, IsCaughtByItsProperty) {
    Record record = *record_;
    const std::optional<std::size_t> faultAt = GetParam().put(record);
    if (const std::optional<BrokenCall> first = firstBrokenCall(*record_);
        faultAt && first && first->violation.property != GetParam().property &&
        first->call <= *faultAt) {
        GTEST_SKIP() << "the run breaks " << first->violation.property << " at call " << first->call
                     << ", before the fault at call " << *faultAt << ": "
                     << first->violation.detail;
    }
    EXPECT_TRUE(showsNew(resultsOf(record), resultsOf(*record_), GetParam().property));
}

INSTANTIATE_TEST_SUITE_P(EachKind, PutFaultTest, ::testing::ValuesIn(faults),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
