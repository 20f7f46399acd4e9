// Generated scenarios repeat from their seed, cover what the game can do, and read back from
// their JSON exactly, so a written failure replays the run that showed it.
#include "Generator.h"
#include "NativeHashes.h"
#include "Random.h"
#include "Shrink.h"
#include "VirtualTime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>

using namespace tolvane::explore;
using tolvane::sim::Millis;
using tolvane::sim::Scenario;

namespace {

// The lower bounds in the coverage tests are counts over seeds 0 to 399, so lowering this number
// means lowering those bounds too.
constexpr std::uint64_t seeds = 400;

TEST(GeneratorTest, OneSeedOneScenario) {
    EXPECT_EQ(generateScenario(7), generateScenario(7));
    EXPECT_NE(generateScenario(7), generateScenario(8));
    EXPECT_NE(runSeed(1, 0), runSeed(1, 1));
    EXPECT_NE(runSeed(1, 0), runSeed(2, 0));
}

TEST(GeneratorTest, CoversWhatTheGameCanDo) {
    int startUpWindChanges = 0;
    int hugeSpeeds = 0;
    int withoutFile = 0;
    int oddFrames = 0;
    int caughtFaults = 0;
    for (std::uint64_t seed = 0; seed < seeds; ++seed) {
        const Scenario scenario = generateScenario(seed);
        EXPECT_GE(scenario.frameLength, 1);
        EXPECT_LE(scenario.frameLength, 250);
        // The start-up sets the wind at 500 ms and reads the speed to return to at 1000 ms. Only a
        // change strictly between the two can slip in there; both ends are left out. The tally
        // counts changes, so one scenario may add several.
        startUpWindChanges +=
            std::count_if(scenario.windChanges.begin(), scenario.windChanges.end(),
                          [](const auto& change) { return change.at > 500 && change.at < 1'000; });
        // 8388608 is 2 to the 23rd. From there on a float has no room for halves, so a ramp's step
        // of 0.5 can no longer be added exactly.
        hugeSpeeds += std::count_if(scenario.windChanges.begin(), scenario.windChanges.end(),
                                    [](const auto& change) { return change.speed > 8388608.0f; });
        withoutFile += scenario.settingsFile ? 0 : 1;
        // Counts frame lengths that do not divide a second evenly: 33 leaves 10 and counts, while
        // 100 and 250 leave 0.
        oddFrames += 1'000 % scenario.frameLength != 0 ? 1 : 0;
        for (const auto& fault : scenario.faults) {
            // Only where the plugin promises to catch it, and never during the start-up.
            EXPECT_TRUE(faultIsCaught(fault.hash));
            EXPECT_GE(fault.when.from, firstCaughtFaultAt);
            ++caughtFaults;
        }
    }
    EXPECT_GT(startUpWindChanges, 20);
    EXPECT_GT(hugeSpeeds, 20);
    EXPECT_GT(withoutFile, 10);
    EXPECT_GT(oddFrames, 50);
    EXPECT_GT(caughtFaults, 50);
    EXPECT_FALSE(faultIsCaught(tolvane::native_hash::getPlayerCharacter));
    EXPECT_FALSE(faultIsCaught(tolvane::native_hash::makeLiteralText));
}

// The top-level fields of a printed scenario, each with its value's text.
std::map<std::string, std::string> printedFields(const std::string& printed) {
    std::map<std::string, std::string> fields;
    // A line break, exactly two spaces and a quote mark a top-level field. Fields nested deeper
    // are indented further, so they stay part of the value around them.
    const std::string fieldStart = "\n  \"";
    for (std::size_t at = printed.find(fieldStart); at != std::string::npos;) {
        const std::size_t nameEnd = printed.find('"', at + fieldStart.size());
        const std::size_t next = printed.find(fieldStart, nameEnd);
        // The value's text runs from the name's closing quote up to the next field, punctuation
        // included. That is enough for comparing two printed scenarios, but it is not a parsed
        // value.
        fields[printed.substr(at + fieldStart.size(), nameEnd - at - fieldStart.size())] =
            printed.substr(nameEnd, next == std::string::npos ? std::string::npos : next - nameEnd);
        at = next;
    }
    return fields;
}

// Every field the writer knows, each of the scenario's table, is drawn away from its default.
TEST(GeneratorTest, DrawsEveryField) {
    const std::map<std::string, std::string> defaults =
        printedFields(tolvane::sim::scenarioJson(Scenario{}));
    // Without this bound, a change of the JSON layout that left printedFields with nothing to find
    // would let the last loop pass without checking a field.
    ASSERT_GE(defaults.size(), 18u);
    std::map<std::string, int> drawn;
    for (std::uint64_t seed = 0; seed < seeds; ++seed) {
        for (const auto& [name, value] :
             printedFields(tolvane::sim::scenarioJson(generateScenario(seed)))) {
            // A field that the default scenario does not print makes at() throw, which fails the
            // test instead of passing the field over.
            drawn[name] += value != defaults.at(name) ? 1 : 0;
        }
    }
    // Walks the defaults and not the drawn names, so a field that no generated scenario prints
    // gets a count of 0 and fails.
    for (const auto& [name, value] : defaults) {
        EXPECT_GT(drawn[name], 10) << name;
    }
}

// Runs cross the moments a local date rolls over, so the log's stamps do too.
TEST(GeneratorTest, RunsCrossEveryKindOfDateRollover) {
    int midnights = 0;
    int monthEnds = 0;
    int yearEnds = 0;
    int leapDays = 0;
    for (std::uint64_t seed = 0; seed < seeds; ++seed) {
        const Scenario scenario = generateScenario(seed);
        const std::tm first = tolvane::sim::brokenDownTime(scenario.start);
        // The last millisecond of a run is duration - 1, so a run that would end exactly at
        // midnight does not count as crossing it.
        const std::tm last = tolvane::sim::brokenDownTime(
            tolvane::sim::calendarSecondsAt(scenario.start, scenario.duration - 1));
        // The kinds overlap: a run from 31 December into 1 January adds to midnights, month ends
        // and year ends alike.
        midnights += first.tm_mday != last.tm_mday ? 1 : 0;
        monthEnds += first.tm_mon != last.tm_mon ? 1 : 0;
        yearEnds += first.tm_year != last.tm_year ? 1 : 0;
        // tm_mon counts from 0, so 1 is February. Starting or ending on the 29th both qualify, and
        // the date must also change during the run to be counted below.
        const bool aLeapDay =
            (first.tm_mon == 1 && first.tm_mday == 29) || (last.tm_mon == 1 && last.tm_mday == 29);
        leapDays += aLeapDay && first.tm_mday != last.tm_mday ? 1 : 0;
    }
    EXPECT_GT(midnights, 200);
    EXPECT_GT(monthEnds, 120);
    EXPECT_GT(yearEnds, 40);
    EXPECT_GT(leapDays, 60);
}

TEST(ScenarioJsonTest, GeneratedScenariosReadBackExactly) {
    for (std::uint64_t seed = 0; seed < seeds; ++seed) {
        const Scenario scenario = generateScenario(runSeed(99, seed));
        const std::string json = tolvane::sim::scenarioJson(scenario);
        const tolvane::sim::ScenarioReading reading = tolvane::sim::readScenario(json);
        ASSERT_EQ(reading.errors, std::vector<tolvane::sim::ScenarioFinding>{}) << json;
        ASSERT_EQ(reading.scenario, scenario) << "seed " << seed << ":\n" << json;
    }
}

// A failure that needs a press at 10 s or later while a mission is planned, and shows 2 s after
// the press.
std::optional<Millis> pressDuringMission(const Scenario& scenario) {
    // A press at 10 s shows its failure at 12 s, so no shorter run can fail.
    if (scenario.missions.empty() || scenario.duration < 12'000) {
        return std::nullopt;
    }
    // The first fitting press in list order decides the time returned, even if an earlier one
    // stands further back in the list.
    for (const Millis press : scenario.revealHudPresses) {
        if (press >= 10'000 && press + 2'000 <= scenario.duration) {
            return press + 2'000;
        }
    }
    return std::nullopt;
}

TEST(ShrinkTest, KeepsOnlyWhatTheFailureNeeds) {
    Scenario failing = generateScenario(3);
    failing.start = tolvane::sim::calendarSeconds({2028, 2, 28, 23, 59, 50});
    failing.duration = 600'000;
    failing.missions = {{1'000, 2'000}, {5'000, 9'000}, {20'000, 21'000}};
    // The presses at 500 and 4000 come too early to fail. The one at 15'000 is the first that
    // fits, so the failure shows at 17'000 and the shrunk run lasts 18'000.
    failing.revealHudPresses = {500, 4'000, 15'000, 30'000, 31'000};
    failing.settingsFile = "HintDuration=3\nEnalbeHintWind=0\n; note\n";
    const ShrinkResult shrunk = shrinkScenario(failing, pressDuringMission, 500);
    const Scenario& small = shrunk.scenario;
    // Any one of the three missions satisfies the failure, so the test fixes how many remain and
    // not which.
    EXPECT_EQ(small.missions.size(), 1u);
    EXPECT_EQ(small.revealHudPresses, (std::vector<Millis>{15'000}));
    EXPECT_EQ(small.duration, 18'000); // up to the failure and a second more
    EXPECT_EQ(small.settingsFile, "");
    EXPECT_TRUE(small.targets.empty());
    EXPECT_TRUE(small.faults.empty());
    EXPECT_TRUE(small.windChanges.empty());
    // The route is cut to a single point, not emptied like the other lists.
    EXPECT_EQ(small.route.size(), 1u);
    EXPECT_EQ(small.start, tolvane::sim::defaultCalendarStart);
    EXPECT_TRUE(pressDuringMission(small).has_value());
    EXPECT_LE(shrunk.runs, 500);
}

TEST(ShrinkTest, StopsWhenItsRunsAreSpent) {
    // With a budget of one, the search has to end after a single run, however much could still be
    // taken away.
    const ShrinkResult shrunk = shrinkScenario(generateScenario(3), pressDuringMission, 1);
    EXPECT_EQ(shrunk.runs, 1);
}

} // namespace
