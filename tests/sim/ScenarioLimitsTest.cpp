// A scenario's values at their limits and the messages about them: the longest run, the lowest
// and highest value of every signed field, a key given twice, and the warnings that name each
// element by its place in the file, also when elements before it had errors.
#include "Scenario.h"
#include "SimPrinters.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

using namespace tolvane::sim;

namespace {

// The errors of the text, as tolvane-sim prints them.
std::string errorLines(const std::string& json) {
    return findingLines("s.json", readScenario(json).errors);
}

// The warnings of the text, as tolvane-sim prints them.
std::string warningLines(const std::string& json) {
    return findingLines("s.json", readScenario(json).warnings);
}

// A scenario that is usable but for `fields`, written after its required ones.
std::string with(const std::string& fields, const std::string& duration = "180") {
    return R"({"duration": )" + duration + R"(, "route": [[0, 0]])" +
           (fields.empty() ? "" : ", " + fields) + "}";
}

TEST(ScenarioLimits, TheLongestRunIsThirtyVirtualDays) {
    EXPECT_EQ(longestRun, Millis{2'592'000'000});
    const ScenarioReading longest = readScenario(with("", "2592000"));
    EXPECT_EQ(longest.errors, std::vector<ScenarioFinding>{});
    EXPECT_EQ(longest.scenario.duration, longestRun);
    EXPECT_EQ(readScenario(scenarioJson(longest.scenario)).scenario, longest.scenario);

    const std::string expected = "expected seconds, a number from 0 to 2592000 (30 days)\n";
    EXPECT_EQ(errorLines(with("", "2592000.001")),
              "s.json: field 'duration': found 2592000.001, " + expected);
    EXPECT_EQ(errorLines(with("", "1e9")),
              "s.json: field 'duration': found 1000000000.0, " + expected);
}

struct SignedField {
    std::string name;
    std::string json;  // the scenario's members, with VALUE where the value goes
    std::string field; // its path in messages
    std::string lowest;
    std::string highest;
    std::string written; // how --print-scenario writes the highest
    std::string belowLowest;
    std::string aboveHighest;
    std::string expected; // what a value beyond is told to be
};

std::string replaced(std::string text, const std::string& value) {
    return text.replace(text.find("VALUE"), 5, value);
}

class SignedFields : public ::testing::TestWithParam<SignedField> {};

// The lowest and the highest value are taken, kept exactly (written back as read) and the first
// beyond each refused with the range named.
TEST_P(SignedFields, TakeTheirWholeRangeAndNoMore) {
    const SignedField& signedField = GetParam();
    for (const std::string& value : {signedField.lowest, signedField.highest}) {
        const std::string json = with(replaced(signedField.json, value));
        const ScenarioReading reading = readScenario(json);
        EXPECT_EQ(reading.errors, std::vector<ScenarioFinding>{}) << json;
        EXPECT_EQ(readScenario(scenarioJson(reading.scenario)).scenario, reading.scenario) << json;
    }
    const std::string highest =
        scenarioJson(readScenario(with(replaced(signedField.json, signedField.highest))).scenario);
    EXPECT_NE(highest.find(signedField.written), std::string::npos) << highest;
    for (const std::string& value : {signedField.belowLowest, signedField.aboveHighest}) {
        EXPECT_EQ(errorLines(with(replaced(signedField.json, value))),
                  "s.json: field '" + signedField.field + "': found " + value + ", expected " +
                      signedField.expected + "\n");
    }
}

const std::string int32Range = "a whole number from -2147483648 to 2147483647";
const std::string floatRange = "a number from -3.4028235e38 to 3.4028235e38";

// A key event with VALUE in `member`.
SignedField keyEventField(const std::string& member) {
    std::string event = R"("keyEvents": [{"time": 1, "key": 1, ")" + member + R"(": VALUE}])";
    return {member,        event,        "keyEvents[0]." + member,
            "-2147483648", "2147483647", "2147483647",
            "-2147483649", "2147483648", int32Range};
}

INSTANTIATE_TEST_SUITE_P(
    Each, SignedFields,
    ::testing::Values(
        SignedField{"player", R"("player": VALUE)", "player", "-2147483648", "2147483647",
                    "2147483647", "-2147483649", "2147483648", int32Range},
        keyEventField("isExtended"), keyEventField("isWithAlt"), keyEventField("wasDownBefore"),
        keyEventField("isUpNow"),
        SignedField{"windSpeed", R"("windSpeed": VALUE)", "windSpeed", "-3.4028235e38",
                    "3.4028235e38", "3.4028235e+38", "-3.5e+38", "3.5e+38", floatRange},
        SignedField{"windDirection", R"("windDirection": VALUE)", "windDirection", "-3.4028235e38",
                    "3.4028235e38", "3.4028235e+38", "-3.5e+38", "3.5e+38", floatRange},
        SignedField{"windChangeSpeed", R"("windChanges": [{"time": 1, "speed": VALUE}])",
                    "windChanges[0].speed", "-3.4028235e38", "3.4028235e38", "3.4028235e+38",
                    "-3.5e+38", "3.5e+38", floatRange},
        SignedField{"targetX", R"("targets": [{"set": 1, "point": [VALUE, 0]}])",
                    "targets[0].point[0]", "-10000000", "10000000", "10000000", "-10000000.5",
                    "10000000.5", "a number from -1e7 to 1e7"},
        SignedField{"jumpY", R"("jumps": [{"time": 1, "by": [0, VALUE]}])", "jumps[0].by[1]",
                    "-10000000", "10000000", "10000000", "-10000000.5", "10000000.5",
                    "a number from -1e7 to 1e7"}),
    [](const ::testing::TestParamInfo<SignedField>& info) { return info.param.name; });

// A later "route" in the same object used to win without a word; each key given twice is an
// error at its path, wherever the object stands.
TEST(ScenarioLimits, AKeyGivenTwiceIsAnErrorNamingIt) {
    EXPECT_EQ(errorLines(R"({"duration": 10, "route": [[0, 0]], "route": [[5, 5]]})"),
              "s.json: field 'route': given twice in the same object, expected once\n");
    EXPECT_EQ(errorLines(with(R"("targets": [{"set": 1, "point": [0, 0]},
                                  {"set": 1, "point": [0, 0], "set": 2}])")),
              "s.json: field 'targets[1].set': given twice in the same object, expected once\n");
    // Found as the text is parsed, before any field is read.
    EXPECT_EQ(errorLines(with(R"("keyEvents": [[], {"time": 1, "key": 2, "key": 3, "key": 4}])")),
              "s.json: field 'keyEvents[1].key': given twice in the same object, expected once\n"
              "s.json: field 'keyEvents[1].key': given twice in the same object, expected once\n"
              "s.json: field 'keyEvents[0]': found an empty array, expected an object\n");
    // The same key in two objects, and a text that holds a key's name, are no repetition.
    EXPECT_EQ(errorLines(with(R"("missions": [{"from": 1, "to": 2}, {"from": 3, "to": 4}],
                                  "settings": "\"route\": 1")")),
              "");
}

struct LateElement {
    std::string name;
    std::string fields;
    std::string warnings;
};

class LateElements : public ::testing::TestWithParam<LateElement> {};

// A warning names its element's place in the file, whether or not an element before it was
// left out for an error.
TEST_P(LateElements, AreNamedByTheirPlaceInTheFile) {
    EXPECT_EQ(warningLines(with(GetParam().fields)), GetParam().warnings);
}

const std::string lateSet = "at 200 s, at or after the run's end at 180 s: the target is never set";

INSTANTIATE_TEST_SUITE_P(
    WithAndWithoutErrorsBefore, LateElements,
    ::testing::Values(
        LateElement{"pressesWithErrors", R"("revealHudPresses": [45, 45.01, 80, -3, 200])",
                    "s.json: field 'revealHudPresses[4]': at 200 s, at or after the run's end at "
                    "180 s: the press never happens\n"},
        LateElement{"pressesWithTwoErrors", R"("revealHudPresses": ["a", -1, 200, 1, 300])",
                    "s.json: field 'revealHudPresses[2]': at 200 s, at or after the run's end at "
                    "180 s: the press never happens\n"
                    "s.json: field 'revealHudPresses[4]': at 300 s, at or after the run's end at "
                    "180 s: the press never happens\n"},
        LateElement{"pressesWithoutErrors", R"("revealHudPresses": [45, 45.01, 80, 3, 200])",
                    "s.json: field 'revealHudPresses[4]': at 200 s, at or after the run's end at "
                    "180 s: the press never happens\n"},
        LateElement{"targetsWithErrors",
                    R"("targets": [{"set": 1}, {"set": 200, "point": [0, 0]}])",
                    "s.json: field 'targets[1].set': " + lateSet + "\n"},
        LateElement{"targetsWithoutErrors",
                    R"("targets": [{"set": 1, "point": [0, 0]}, {"set": 200, "point": [0, 0]}])",
                    "s.json: field 'targets[1].set': " + lateSet + "\n"},
        LateElement{"periodsWithErrors",
                    R"("missions": [{"from": 2, "to": 1}, {"from": 100, "to": 190}])",
                    "s.json: field 'missions[1].to': at 190 s, after the run's end at 180 s: the "
                    "mission is cut off by the end\n"},
        LateElement{"keyEventsWithErrors",
                    R"("keyEvents": [{"time": 1}, {"time": 1, "key": 1}, {"time": 190, "key": 1}])",
                    "s.json: field 'keyEvents[2].time': at 190 s, at or after the run's end at "
                    "180 s: the key event never happens\n"}),
    [](const ::testing::TestParamInfo<LateElement>& info) { return info.param.name; });

struct LateTarget {
    std::string name;
    std::string target;
    std::string warnings;
};

class LateTargets : public ::testing::TestWithParam<LateTarget> {};

// A target set after the end is never set, and so never cleared: one warning, at its set. One
// set within the run is warned of only for a clear the run does not reach.
TEST_P(LateTargets, AreWarnedOfOnceForWhatTheRunMisses) {
    EXPECT_EQ(warningLines(with(R"("targets": [)" + GetParam().target + "]")), GetParam().warnings);
}

INSTANTIATE_TEST_SUITE_P(
    WithAndWithoutAClear, LateTargets,
    ::testing::Values(
        LateTarget{"setLateNoClear", R"({"set": 200, "point": [0, 0]})",
                   "s.json: field 'targets[0].set': " + lateSet + "\n"},
        LateTarget{"setLateClearLater", R"({"set": 200, "clear": 250, "point": [0, 0]})",
                   "s.json: field 'targets[0].set': " + lateSet + "\n"},
        LateTarget{"setAtTheEndWithAClear", R"({"set": 180, "clear": 180, "point": [0, 0]})",
                   "s.json: field 'targets[0].set': at 180 s, at or after the run's end at 180 "
                   "s: the target is never set\n"},
        LateTarget{"setInTimeClearLate", R"({"set": 10, "clear": 180, "point": [0, 0]})",
                   "s.json: field 'targets[0].clear': at 180 s, at or after the run's end at "
                   "180 s: the target is never cleared\n"},
        LateTarget{"setInTimeClearInTime", R"({"set": 10, "clear": 179.999, "point": [0, 0]})", ""},
        LateTarget{"setInTimeNoClear", R"({"set": 179.999, "point": [0, 0]})", ""}),
    [](const ::testing::TestParamInfo<LateTarget>& info) { return info.param.name; });

} // namespace
