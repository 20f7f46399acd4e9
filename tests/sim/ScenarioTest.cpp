// Scenario files: every field read and converted to virtual milliseconds, and every kind of bad
// file rejected with its file and field named.
#include "Scenario.h"
#include "GameFunctions.h"
#include "NativeHashes.h"
#include "SimPrinters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>

using namespace tolvane::sim;

namespace {

// The scenario of a text that has no error.
Scenario usable(std::string_view json) {
    // The check is an EXPECT because a fatal assertion cannot stand in a function that returns a
    // value. After a failure the caller goes on with whatever was read, so its own checks may fail
    // too; the text is printed with the first failure to show the cause.
    const ScenarioReading reading = readScenario(json);
    EXPECT_EQ(reading.errors, std::vector<ScenarioFinding>{}) << json;
    return reading.scenario;
}

// The errors of a text, as tolvane-sim prints them for the source `source`.
std::string errorLines(std::string_view json, std::string_view source) {
    // Warnings are left out, and an empty string means the text had no error, which is how the bad
    // cases below tell that a file was accepted.
    return findingLines(source, readScenario(json).errors);
}

// Several tests share this text, so a changed value needs its expectation in the first test
// changed as well. The \n in the settings is JSON's own escape, since a raw literal leaves the
// backslash alone, and the reader turns it into a line break. The second target has no clear time
// and the second fault no message, which covers the optional parts of both.
constexpr const char* fullScenario = R"({
  "duration": 120.5,
  "start": "2028-02-29 12:34:56",
  "frameLength": 0.05,
  "windSpeed": 3.5,
  "windDirection": 270,
  "player": 77,
  "route": [[0, 0], [10, -20.5]],
  "walkingSpeed": 1.25,
  "targets": [{"set": 1, "clear": 60, "point": [100, 200]}, {"set": 70, "point": [-5, 5]}],
  "missions": [{"from": 10, "to": 20}],
  "radarVisible": [{"from": 30.25, "to": 40}],
  "revealHudPresses": [5, 6.001],
  "keyEvents": [{"time": 2, "key": 65, "repeats": 1, "scanCode": 30, "isExtended": 0,
                 "isWithAlt": 1, "wasDownBefore": 0, "isUpNow": -1}],
  "settings": "Enabled=1\nHintDuration=7\n",
  "faults": [{"from": 50, "to": 51, "native": "getWindSpeed", "message": "wind gone"},
             {"from": 52, "to": 53, "native": "readTimerB"}]
})";

// Times are given in seconds and held as whole milliseconds: 120.5 becomes 120'500 and a frame of
// 0.05 becomes 50. Speeds, directions and coordinates keep their numbers.
TEST(ScenarioTest, ReadsEveryFieldInMilliseconds) {
    const Scenario scenario = usable(fullScenario);
    EXPECT_EQ(scenario.duration, 120'500);
    EXPECT_EQ(scenario.frameLength, 50);
    EXPECT_FLOAT_EQ(scenario.windSpeed, 3.5f);
    EXPECT_FLOAT_EQ(scenario.windDirection, 270.0f);
    EXPECT_EQ(scenario.player, 77);
    EXPECT_EQ(scenario.route, (std::vector<Point>{{0, 0}, {10, -20.5}}));
    EXPECT_DOUBLE_EQ(scenario.walkingSpeed, 1.25);
    // The second target has no "clear", which reads as nullopt rather than as a time of 0, so it
    // stays set.
    EXPECT_EQ(scenario.targets, (std::vector<TargetPlacement>{{1'000, 60'000, {100, 200}},
                                                              {70'000, std::nullopt, {-5, 5}}}));
    EXPECT_EQ(scenario.missions, (std::vector<Period>{{10'000, 20'000}}));
    EXPECT_EQ(scenario.radarVisible, (std::vector<Period>{{30'250, 40'000}}));
    // 6.001 has no exact binary form, yet it must come out as exactly 6'001, so the conversion may
    // not lose a millisecond to the fraction.
    EXPECT_EQ(scenario.revealHudPresses, (std::vector<Millis>{5'000, 6'001}));
    // The values stand in the order time, key, repeats, scanCode, isExtended, isWithAlt,
    // wasDownBefore, isUpNow. The -1 shows that a flag is kept as the number given and not turned
    // into 0 or 1.
    EXPECT_EQ(scenario.keyEvents, (std::vector<KeyEvent>{{2'000, 65, 1, 30, 0, 1, 0, -1}}));
    EXPECT_EQ(scenario.settingsFile, "Enabled=1\nHintDuration=7\n");
    // The start is in seconds, not milliseconds, and no time zone shifts it: 21'243 days from
    // 1970-01-01 at 86'400 s each, plus 45'296 s for 12:34:56, give 1'835'440'496. The leap day
    // shows that 29 February is taken in a leap year.
    EXPECT_EQ(scenario.start, 1'835'440'496); // 2028-02-29 12:34:56
    // This is an ASSERT because the lines after it index the vector, which would be undefined
    // behaviour if a fault were missing.
    ASSERT_EQ(scenario.faults.size(), 2u);
    EXPECT_EQ(
        scenario.faults[0],
        (GameFunctionFault{{50'000, 51'000}, tolvane::native_hash::getWindSpeed, "wind gone"}));
    // A fault names its function in the file but holds that function's hash. Without a message it
    // gets one made from the name.
    EXPECT_EQ(scenario.faults[1].hash, tolvane::native_hash::readTimerB);
    EXPECT_EQ(scenario.faults[1].message, "injected fault in readTimerB");
}

// Only a duration and a route are required, so this text is the smallest that reads without an
// error. The frame length of 33 is in milliseconds, about 30 frames a second.
TEST(ScenarioTest, OptionalFieldsTakeTheirDefaults) {
    const Scenario scenario = usable(R"({"duration": 1, "route": [[2, 3]]})");
    EXPECT_EQ(scenario.duration, 1'000);
    EXPECT_EQ(scenario.frameLength, 33);
    EXPECT_EQ(scenario.player, 1);
    EXPECT_EQ(scenario.start, defaultCalendarStart);
    EXPECT_EQ(scenario.walkingSpeed, 0.0);
    EXPECT_FALSE(scenario.settingsFile.has_value());
    EXPECT_TRUE(scenario.targets.empty());
    EXPECT_TRUE(scenario.faults.empty());
}

// These three lists are not in the full scenario above, so their conversion is checked here.
TEST(ScenarioTest, ReadsWhatTheGameDoesByItself) {
    const Scenario scenario = usable(R"({"duration": 9, "route": [[0, 0]],
        "windChanges": [{"time": 0.7, "speed": 1e7}],
        "frameChanges": [{"time": 2, "length": 0.001}, {"time": 3, "length": 0.25}],
        "jumps": [{"time": 4.5, "by": [-30, 12.5]}]})");
    // 1e7 is a whole number that a float holds exactly, so the comparison needs no tolerance.
    EXPECT_EQ(scenario.windChanges, (std::vector<WindChange>{{700, 1.0e7f}}));
    // 0.001 s is 1 ms, the shortest frame that whole milliseconds can express; a length of 0 is
    // rejected among the bad cases below.
    EXPECT_EQ(scenario.frameChanges, (std::vector<FrameChange>{{2'000, 1}, {3'000, 250}}));
    // The time is converted, 4.5 s to 4'500 ms, but the offset keeps its sign and its fraction.
    EXPECT_EQ(scenario.jumps, (std::vector<Jump>{{4'500, {-30, 12.5}}}));
}

// Null gives the same empty optional as leaving the field out, so a file can say outright that
// there are no settings.
TEST(ScenarioTest, NullSettingsMeansNoFile) {
    const Scenario scenario = usable(R"({"duration": 1, "route": [[0, 0]], "settings": null})");
    EXPECT_FALSE(scenario.settingsFile.has_value());
}

// One text that must be rejected. Apart from its one mistake each text is meant to be readable, so
// that the error found belongs to the field named.
struct BadCase {
    const char* name;
    const char* json;
    const char* field; // the field the message must name
};

// gtest finds this by argument-dependent lookup and prints the case's name; without it a failure
// would show the struct as raw bytes.
void PrintTo(const BadCase& bad, std::ostream* out) {
    *out << bad.name;
}

// The fixture holds no state. It exists to tie the parameter type to the test and to the list of
// cases.
class BadScenarioTest : public ::testing::TestWithParam<BadCase> {};

// This asks only that the field is named somewhere in the output, so further errors would pass
// unnoticed. ScenarioProblemTest below is the stricter one, which compares the whole list of
// errors.
TEST_P(BadScenarioTest, MessageNamesFileAndField) {
    const BadCase& bad = GetParam();
    const std::string message = errorLines(bad.json, "bad.json");
    ASSERT_FALSE(message.empty()) << "accepted: " << bad.json;
    // Searching backwards from position 0 can match only at the very start, so this is a test for
    // the prefix.
    EXPECT_EQ(message.rfind("bad.json: ", 0), 0u) << message;
    // The quotes are part of what is searched for: a case that expects 'route' is not satisfied by
    // a message about 'route[1]'.
    EXPECT_NE(message.find(std::string("'") + bad.field + "'"), std::string::npos) << message;
}

// Many cases sit just past a limit: 4294967296 is 2^32, which cut to 32 bits would become 0; a
// scan code of 256 is one more than a byte holds; 1e39 is beyond the largest float, about 3.4e38;
// 2027 is no leap year; and the two start dates lie one second outside 1970 to 2999. In
// keyMissingKey "isUpNow" is absent too, but that field is optional, so "key" is the one to be
// named. An added case should keep a valid duration and route unless one of them is its mistake.
INSTANTIATE_TEST_SUITE_P(
    EachKind, BadScenarioTest,
    ::testing::Values(
        BadCase{"missingDuration", R"({"route": [[0, 0]]})", "duration"},
        BadCase{"textDuration", R"({"duration": "ten", "route": [[0, 0]]})", "duration"},
        BadCase{"negativeDuration", R"({"duration": -1, "route": [[0, 0]]})", "duration"},
        BadCase{"zeroFrame", R"({"duration": 1, "frameLength": 0, "route": [[0, 0]]})",
                "frameLength"},
        BadCase{"missingRoute", R"({"duration": 1})", "route"},
        BadCase{"zeroFrameChange",
                R"({"duration": 1, "route": [[0, 0]], "frameChanges": [{"time": 0, "length": 0}]})",
                "frameChanges[0].length"},
        BadCase{"windChangeWithoutSpeed",
                R"({"duration": 1, "route": [[0, 0]], "windChanges": [{"time": 0}]})",
                "windChanges[0].speed"},
        BadCase{"jumpWithoutOffset",
                R"({"duration": 1, "route": [[0, 0]], "jumps": [{"time": 0}]})", "jumps[0].by"},
        BadCase{"emptyRoute", R"({"duration": 1, "route": []})", "route"},
        BadCase{"shortPoint", R"({"duration": 1, "route": [[0, 0], [1]]})", "route[1]"},
        BadCase{"textCoordinate", R"({"duration": 1, "route": [[0, "x"]]})", "route[0][1]"},
        BadCase{"fractionalPlayer", R"({"duration": 1, "route": [[0, 0]], "player": 1.5})",
                "player"},
        BadCase{"hugePlayer", R"({"duration": 1, "route": [[0, 0]], "player": 4294967296})",
                "player"},
        BadCase{"negativeWalk", R"({"duration": 1, "route": [[0, 0]], "walkingSpeed": -1})",
                "walkingSpeed"},
        BadCase{"targetWithoutPoint",
                R"({"duration": 1, "route": [[0, 0]], "targets": [{"set": 0}]})",
                "targets[0].point"},
        BadCase{"clearBeforeSet",
                R"({"duration": 1, "route": [[0, 0]],
                    "targets": [{"set": 5, "clear": 4, "point": [0, 0]}]})",
                "targets[0].clear"},
        BadCase{"missionBackwards",
                R"({"duration": 1, "route": [[0, 0]], "missions": [{"from": 5, "to": 4}]})",
                "missions[0].to"},
        BadCase{"radarNotArray", R"({"duration": 1, "route": [[0, 0]], "radarVisible": 3})",
                "radarVisible"},
        BadCase{"pressText", R"({"duration": 1, "route": [[0, 0]], "revealHudPresses": [1, "2"]})",
                "revealHudPresses[1]"},
        BadCase{"keyScanCodeTooBig",
                R"({"duration": 1, "route": [[0, 0]], "keyEvents": [{"time": 0, "key": 1,
                    "repeats": 1, "scanCode": 256, "isExtended": 0, "isWithAlt": 0,
                    "wasDownBefore": 0, "isUpNow": 0}]})",
                "keyEvents[0].scanCode"},
        BadCase{"keyMissingKey",
                R"({"duration": 1, "route": [[0, 0]], "keyEvents": [{"time": 0,
                    "repeats": 1, "scanCode": 2, "isExtended": 0, "isWithAlt": 0,
                    "wasDownBefore": 0}]})",
                "keyEvents[0].key"},
        BadCase{"keyMissingTime",
                R"({"duration": 1, "route": [[0, 0]], "keyEvents": [{"key": 1}]})",
                "keyEvents[0].time"},
        BadCase{"pointBeyondTheWorld", R"({"duration": 1, "route": [[0, 0], [1e8, 0]]})",
                "route[1][0]"},
        BadCase{"jumpBeyondTheWorld",
                R"({"duration": 1, "route": [[0, 0]], "jumps": [{"time": 0, "by": [0, -1e300]}]})",
                "jumps[0].by[1]"},
        BadCase{"walkFasterThanAnything",
                R"({"duration": 1, "route": [[0, 0]], "walkingSpeed": 1e300})", "walkingSpeed"},
        BadCase{"windBeyondAFloat", R"({"duration": 1, "route": [[0, 0]], "windSpeed": 1e39})",
                "windSpeed"},
        BadCase{"startNotText", R"({"duration": 1, "route": [[0, 0]], "start": 1798761600})",
                "start"},
        BadCase{"startShortMonth",
                R"({"duration": 1, "route": [[0, 0]], "start": "2027-1-01 00:00:00"})", "start"},
        BadCase{"startWithT",
                R"({"duration": 1, "route": [[0, 0]], "start": "2027-01-01T00:00:00"})", "start"},
        BadCase{"startNoLeapDay",
                R"({"duration": 1, "route": [[0, 0]], "start": "2027-02-29 12:00:00"})", "start"},
        BadCase{"startBefore1970",
                R"({"duration": 1, "route": [[0, 0]], "start": "1969-12-31 23:59:59"})", "start"},
        BadCase{"startAfter2999",
                R"({"duration": 1, "route": [[0, 0]], "start": "3000-01-01 00:00:00"})", "start"},
        BadCase{"settingsNumber", R"({"duration": 1, "route": [[0, 0]], "settings": 5})",
                "settings"},
        BadCase{"faultUnknownNative",
                R"({"duration": 1, "route": [[0, 0]],
                    "faults": [{"from": 0, "to": 1, "native": "getRain"}]})",
                "faults[0].native"},
        BadCase{"faultWithoutEnd",
                R"({"duration": 1, "route": [[0, 0]],
                    "faults": [{"from": 0, "native": "getWindSpeed"}]})",
                "faults[0].to"},
        BadCase{"unknownTopField", R"({"duration": 1, "route": [[0, 0]], "durration": 2})",
                "durration"},
        BadCase{"unknownNestedField",
                R"({"duration": 1, "route": [[0, 0]],
                    "missions": [{"from": 0, "to": 1, "untill": 2}]})",
                "missions[0].untill"},
        BadCase{"notAnObject", R"([1, 2])", "(document)"}));

// A newcomer's file with three mistakes: every one is reported at once, each with its field, what
// was found and what was expected.
TEST(ScenarioTest, ReportsEveryErrorOfAFileAtOnce) {
    const ScenarioReading reading = readScenario(R"({
        "duration": "four minutes", "route": [[0, 0], [2000, 0]], "movement": "riding",
        "targets": [{"set": 5, "point": [2000]}], "revealHUDPresses": [30]})");
    EXPECT_EQ(
        reading.errors,
        (std::vector<ScenarioFinding>{
            {"revealHUDPresses", "unknown field; did you mean 'revealHudPresses'?"},
            {"duration",
             R"(found "four minutes", expected seconds, a number from 0 to 2592000 (30 days))"},
            {"targets[0].point", "found an array of 1, expected a point [x, y] of two numbers"},
        }));
    EXPECT_EQ(
        errorLines(R"({"duration": -1, "route": [], "durration": 2})", "my.json"),
        "my.json: field 'durration': unknown field; did you mean 'duration'?\n"
        "my.json: field 'duration': found -1, expected seconds, a number from 0 to 2592000 (30 "
        "days)\n"
        "my.json: field 'route': found an empty array, expected an array of points "
        "[x, y], at least one\n");
}

// A fragment of JSON, not a whole text: the test pastes it in after a valid duration and route.
struct ProblemCase {
    const char* json;
    ScenarioFinding expected; // the file's only error
};

void PrintTo(const ProblemCase& problem, std::ostream* out) {
    *out << problem.json;
}

class ScenarioProblemTest : public ::testing::TestWithParam<ProblemCase> {};

// The wording is compared in full, so a reworded message in the reader has to be changed here as
// well.
TEST_P(ScenarioProblemTest, SaysWhatWasFoundAndWhatWasExpected) {
    // The fragment follows a comma and is closed by the brace added here, so it must hold at least
    // one field, have no trailing comma, and not give duration or route again.
    const std::string json =
        std::string(R"({"duration": 9, "route": [[0, 0]], )") + GetParam().json + "}";
    EXPECT_EQ(readScenario(json).errors, std::vector<ScenarioFinding>{GetParam().expected});
}

INSTANTIATE_TEST_SUITE_P(
    EachKind, ScenarioProblemTest,
    ::testing::Values(
        ProblemCase{R"("missions": [{"from": 1, "to": 2, "form": 3}])",
                    {"missions[0].form", "unknown field; did you mean 'from'?"}},
        ProblemCase{R"("missions": [{"from": 1, "to": 2, "because": 3}])",
                    {"missions[0].because", "unknown field; the fields here are from or to"}},
        ProblemCase{R"("radarVisible": [{"from": 5, "to": 4}])",
                    {"radarVisible[0].to", R"(found 4, expected a time at or after "from" (5))"}},
        ProblemCase{R"("targets": [{"set": 3}])",
                    {"targets[0].point", "missing, expected a point [x, y] of two numbers"}},
        ProblemCase{
            R"("windSpeed": true)",
            {"windSpeed", "found true, expected a number from -3.4028235e38 to 3.4028235e38"}},
        ProblemCase{
            R"("player": 1.5)",
            {"player", "found 1.5, expected a whole number from -2147483648 to 2147483647"}},
        ProblemCase{
            R"("settings": ["Enabled=1"])",
            {"settings",
             "found an array of 1, expected the settings file's text as a string, or null"}},
        ProblemCase{R"("revealHudPresses": 30)",
                    {"revealHudPresses", "found 30, expected an array of seconds"}},
        ProblemCase{R"("movement": "trotting")",
                    {"movement", R"(found "trotting", expected a movement: standing, walking, )"
                                 "riding or galloping"}},
        ProblemCase{R"("movement": "riding", "walkingSpeed": 2)",
                    {"movement", R"(found beside "walkingSpeed", expected one of the two)"}},
        ProblemCase{R"("faults": [{"from": 0, "to": 1, "native": "getWindSped"}])",
                    {"faults[0].native",
                     R"(found "getWindSped", expected a game function's name; did you mean )"
                     "'getWindSpeed'?"}},
        ProblemCase{
            R"("start": "a long time ago in a galaxy far, far away, where the clocks differ")",
            {"start", R"(found "a long time ago in a galaxy far, far aw..., expected a local )"
                      R"(date and time "YYYY-MM-DD HH:MM:SS" from 1970 to 2999)"}}));

TEST(ScenarioTest, NamedMovementsSetTheSpeedAlongTheRoute) {
    // The loop runs over the reader's own table, so a movement added there is tried here without a
    // change.
    for (const Movement& movement : movements) {
        const Scenario scenario = usable(R"({"duration": 1, "route": [[0, 0]], "movement": ")" +
                                         std::string(movement.name) + "\"}");
        // The name is resolved while reading and survives only as the speed, which is why a
        // scenario printed later has a walkingSpeed and no movement.
        EXPECT_EQ(scenario.walkingSpeed, movement.metresPerSecond) << movement.name;
    }
    // This pins the names and their order, and the two comparisons after it rely on that order to
    // show that the speeds rise from walking to galloping. The table needs at least four entries
    // for these indexes.
    EXPECT_EQ(std::vector<std::string_view>(
                  {movements[0].name, movements[1].name, movements[2].name, movements[3].name}),
              std::vector<std::string_view>({"standing", "walking", "riding", "galloping"}));
    EXPECT_LT(movements[1].metresPerSecond, movements[2].metresPerSecond);
    EXPECT_LT(movements[2].metresPerSecond, movements[3].metresPerSecond);
}

// Whatever a run can never reach is a warning at its field; what the run reaches is not.
TEST(ScenarioTest, WarnsOfEventsTheRunNeverReaches) {
    // Warnings do not count as errors, so usable accepts this text. The times lie on both sides of
    // the end: a press at 239.999 s happens and one at 240 s or later would not, because the end
    // itself is no longer part of the run. A period may still end exactly at 240 s, as the second
    // mission does, and is called cut off only when it ends later.
    const Scenario scenario = usable(R"({"duration": 240, "route": [[0, 0]],
        "targets": [{"set": 5, "clear": 240, "point": [1, 1]}, {"set": 250, "point": [0, 0]},
                    {"set": 100, "clear": 241, "point": [2, 2]}],
        "missions": [{"from": 90, "to": 300}, {"from": 10, "to": 240}],
        "radarVisible": [{"from": 240, "to": 250}],
        "revealHudPresses": [30, 239.999, 500],
        "keyEvents": [{"time": 240, "key": 1, "repeats": 1, "scanCode": 2, "isExtended": 0,
                       "isWithAlt": 0, "wasDownBefore": 0, "isUpNow": 0}],
        "faults": [{"from": 1, "to": 240.5, "native": "getWindSpeed"}],
        "windChanges": [{"time": 1000, "speed": 3}], "frameChanges": [{"time": 240, "length": 1}],
        "jumps": [{"time": 0.5, "by": [1, 1]}, {"time": 260.25, "by": [1, 1]}]})");
    // Builds the shared wording; for example "at 250 s, at or after" becomes "at 250 s, at or
    // after the run's end at 240 s: " followed by what fails to happen.
    const auto at = [](const char* field, const char* when, const char* what) {
        return ScenarioFinding{field, std::string(when) + " the run's end at 240 s: " + what};
    };
    // Each late item gives one warning. The radar period that begins at 240 s is reported at its
    // "from" alone, though its "to" is late as well, and the target set at 250 s is reported at
    // its "set".
    EXPECT_EQ(
        scenarioWarnings(scenario),
        (std::vector<ScenarioFinding>{
            at("targets[0].clear", "at 240 s, at or after", "the target is never cleared"),
            at("targets[1].set", "at 250 s, at or after", "the target is never set"),
            at("targets[2].clear", "at 241 s, at or after", "the target is never cleared"),
            at("missions[0].to", "at 300 s, after", "the mission is cut off by the end"),
            at("radarVisible[0].from", "at 240 s, at or after", "the radar's showing never begins"),
            at("revealHudPresses[2]", "at 500 s, at or after", "the press never happens"),
            at("keyEvents[0].time", "at 240 s, at or after", "the key event never happens"),
            at("faults[0].to", "at 240.5 s, after", "the fault is cut off by the end"),
            at("windChanges[0].time", "at 1000 s, at or after", "the wind never changes"),
            at("frameChanges[0].time", "at 240 s, at or after", "the frames never change"),
            at("jumps[1].time", "at 260.25 s, at or after", "the jump never happens"),
        }));
    // Index 1 is the second warning of the list above, so this line depends on that order.
    EXPECT_EQ(findingLines("late.json", {scenarioWarnings(scenario)[1]}),
              "late.json: field 'targets[1].set': at 250 s, at or after the run's end at 240 s: "
              "the target is never set\n");
}

// The built-in scenario should be a clean example: each of its events has to fit inside its own
// duration.
TEST(ScenarioTest, TheDefaultWalkHasNoWarnings) {
    EXPECT_EQ(scenarioWarnings(defaultScenario()), std::vector<ScenarioFinding>{});
}

TEST(ScenarioTest, BrokenJsonNamesTheFile) {
    const std::string message = errorLines(R"({"duration": )", "broken.json");
    // The problem follows the file's name directly, with no "field" part, because a syntax error
    // belongs to no field.
    EXPECT_EQ(message.rfind("broken.json: not valid JSON", 0), 0u) << message;
}

// 1e400 is well-formed JSON, but a double ends near 1.8e308. It is treated as a fault of the text,
// so the error has an empty field and not "duration", and the number is quoted to make it easy to
// find.
TEST(ScenarioTest, ANumberBeyondADoubleIsNotValidJson) {
    const ScenarioReading reading = readScenario(R"({"duration": 1e400, "route": [[0, 0]]})");
    ASSERT_EQ(reading.errors.size(), 1u);
    EXPECT_EQ(reading.errors[0].field, "");
    EXPECT_TRUE(reading.errors[0].problem.starts_with("not valid JSON: "))
        << reading.errors[0].problem;
    EXPECT_NE(reading.errors[0].problem.find("1e400"), std::string::npos)
        << reading.errors[0].problem;
}

// Checks what a useful default needs rather than its exact numbers, so the route and the times can
// be tuned without a change here.
TEST(ScenarioTest, DefaultScenarioIsATenMinuteWalkWithEveryEvent) {
    const Scenario scenario = defaultScenario();
    EXPECT_EQ(scenario.duration, 600'000);
    // With a speed above zero, at least two points are needed for the walk to lead anywhere.
    ASSERT_GE(scenario.route.size(), 2u);
    EXPECT_GT(scenario.walkingSpeed, 0.0);
    ASSERT_EQ(scenario.targets.size(), 1u);
    // The optional must hold a value before the next line reads it. That line then makes sure the
    // target is cleared before the run ends.
    ASSERT_TRUE(scenario.targets[0].clear.has_value());
    EXPECT_LT(*scenario.targets[0].clear, scenario.duration);
    EXPECT_FALSE(scenario.revealHudPresses.empty());
    EXPECT_FALSE(scenario.missions.empty());
    EXPECT_FALSE(scenario.radarVisible.empty());
    ASSERT_TRUE(scenario.settingsFile.has_value());
    EXPECT_NE(scenario.settingsFile->find("Enabled=1"), std::string::npos);
}

} // namespace

namespace {

// Without the rest, a key event counts as one press: repeats defaults to 1, and the scan code and
// the four flags to 0.
TEST(ScenarioTest, KeyEventsNeedOnlyTheirTimeAndKey) {
    const Scenario scenario =
        usable(R"({"duration": 9, "route": [[0, 0]], "keyEvents": [{"time": 2, "key": 65}]})");
    EXPECT_EQ(scenario.keyEvents, (std::vector<KeyEvent>{{2'000, 65, 1, 0, 0, 0, 0, 0}}));
}

// The scenario as printed holds every field, the defaults filled in, and reads back to the same
// scenario; printed again it is the same text.
TEST(ScenarioTest, PrintedScenarioReadsBackToItself) {
    // The third text collects values that are hard to print and read back: a time of 1e9 s is
    // 10^12 ms, more than 32 bits hold; 4294967295 is the largest 32-bit key; 3.4e38 is just below
    // the largest float and -1.25e-40 is so small that a float holds it with reduced precision;
    // the start is the last second accepted. The settings contain a null character, which would
    // end the text early if it were handled as a C string.
    for (const std::string_view json :
         {std::string_view(fullScenario), std::string_view(R"({"duration": 1, "route": [[2, 3]]})"),
          std::string_view(R"({"duration": 0.001, "route": [[1e7, -0.5]], "movement": "riding",
              "start": "2999-12-31 23:59:59", "windSpeed": 3.4e38, "windDirection": 0.1,
              "keyEvents": [{"time": 1e9, "key": 4294967295}], "frameLength": 1e9,
              "faults": [{"from": 0, "to": 0, "native": "displayTextStep3", "message": ""}],
              "windChanges": [{"time": 0.001, "speed": -1.25e-40}],
              "frameChanges": [{"time": 2, "length": 0.007}], "jumps": [{"time": 3, "by": [0, 0]}],
              "settings": "\u0000\r\n\u00e9"})")}) {
        const Scenario scenario = usable(json);
        const std::string printed = scenarioJson(scenario);
        // Equality of the values shows that the writer loses nothing. The next line compares the
        // texts, which shows that the printed form is stable.
        EXPECT_EQ(usable(printed), scenario) << printed;
        EXPECT_EQ(scenarioJson(usable(printed)), printed);
        // The second text gives only a duration and a route, so this also proves that the writer
        // puts out fields that were left to their defaults, "settings" and "jumps" among them.
        for (const char* field : {"\"duration\"", "\"start\"", "\"frameLength\"", "\"windSpeed\"",
                                  "\"player\"", "\"walkingSpeed\"", "\"settings\"", "\"jumps\""}) {
            EXPECT_NE(printed.find(field), std::string::npos) << field << " in\n" << printed;
        }
    }
}

struct SyntaxCase {
    const char* name;
    const char* json;
    const char* problem; // the whole of the only error
};

void PrintTo(const SyntaxCase& syntax, std::ostream* out) {
    *out << syntax.name;
}

class SyntaxErrorTest : public ::testing::TestWithParam<SyntaxCase> {};

// The syntax error must be the only one. Some of the texts have no route, yet no missing field is
// reported, since fields are not judged until the whole text parses.
TEST_P(SyntaxErrorTest, NamesTheMistakeWhereItIsAndItsLikelyCause) {
    EXPECT_EQ(readScenario(GetParam().json).errors,
              (std::vector<ScenarioFinding>{{"", GetParam().problem}}));
}

INSTANTIATE_TEST_SUITE_P(
    EachMistake, SyntaxErrorTest,
    ::testing::Values(
        SyntaxCase{"trailingComma", "{\n  \"duration\": 1,\n  \"route\": [[0, 0]],\n}",
                   "not valid JSON: line 3, column 20: a trailing comma: nothing may follow it "
                   "before the '}'"},
        SyntaxCase{"trailingCommaInArray", "{\"duration\": 1, \"route\": [[0, 0], ]}",
                   "not valid JSON: line 1, column 33: a trailing comma: nothing may follow it "
                   "before the ']'"},
        SyntaxCase{"missingComma", "{\n  \"duration\": 1\n  \"route\": [[0, 0]]\n}",
                   "not valid JSON: line 2, column 16: a missing comma between two values"},
        SyntaxCase{"missingCommaInArray", "{\"duration\": 1, \"route\": [[0, 0] [1, 1]]}",
                   "not valid JSON: line 1, column 33: a missing comma between two values"},
        SyntaxCase{"missingClosingQuote", "{\n  \"duration\": 1,\n  \"route: [[0, 0]]\n}",
                   "not valid JSON: line 3, column 3: a missing closing quote: the text that "
                   "begins here runs on to the end of its line"},
        SyntaxCase{"missingOpeningQuote", "{\n  duration\": 1}",
                   "not valid JSON: line 2, column 3: a word without double quotes: names and "
                   "texts are in double quotes, and the only bare words are true, false and "
                   "null"},
        SyntaxCase{"lineComment", "{\n  // the walk\n  \"duration\": 1}",
                   "not valid JSON: line 2, column 3: a comment: JSON has none"},
        SyntaxCase{"blockComment", "{\"duration\": 1 /* s */, \"route\": [[0, 0]]}",
                   "not valid JSON: line 1, column 16: a comment: JSON has none"},
        SyntaxCase{"singleQuotes", "{'duration': 1}",
                   "not valid JSON: line 1, column 2: a single quote: JSON's names and texts are "
                   "in double quotes"},
        SyntaxCase{"missingColon", "{\"duration\" 1}",
                   "not valid JSON: line 1, column 12: a missing colon after the name"},
        SyntaxCase{"endsEarly", "{\"duration\": 1,\n \"route\": [[0, 0]]\n",
                   "not valid JSON: line 3, column 1: the text ends early: a value, '}' or ']' "
                   "is missing"},
        SyntaxCase{"numberBeyondADouble", "{\n\"duration\": 1e400}",
                   "not valid JSON: line 2, column 13: the number 1e400 is beyond what a double "
                   "holds"}));

// A file's errors and the warnings of what could be read come in one round.
TEST(ScenarioTest, ErrorsAndWarningsComeTogether) {
    const ScenarioReading reading = readScenario(
        R"({"duration": 10, "route": [[0, 0]], "windSpeed": "calm", "revealHudPresses": [12]})");
    EXPECT_EQ(reading.errors,
              (std::vector<ScenarioFinding>{
                  {"windSpeed",
                   R"(found "calm", expected a number from -3.4028235e38 to 3.4028235e38)"}}));
    EXPECT_EQ(reading.warnings,
              (std::vector<ScenarioFinding>{
                  {"revealHudPresses[0]",
                   "at 12 s, at or after the run's end at 10 s: the press never happens"}}));
    // Without a known end, nothing is warned of against it.
    EXPECT_TRUE(readScenario(R"({"route": [[0, 0]], "revealHudPresses": [12]})").warnings.empty());
}

// The help names every game function a fault may name, and each so named is read.
TEST(ScenarioTest, HelpListsEveryGameFunctionAFaultCanName) {
    const std::string help = scenarioFieldsHelp();
    for (const GameFunction& native : gameFunctions()) {
        // The space before the name, with the comma or line break after it, makes this a match of
        // the whole name, so a function is not counted as listed because its name is part of a
        // longer one.
        const std::string name = " " + std::string(native.name);
        EXPECT_TRUE(help.find(name + ",") != std::string::npos ||
                    help.find(name + "\n") != std::string::npos)
            << native.name;
        const Scenario scenario = usable(R"({"duration": 1, "route": [[0, 0]], "faults": [
            {"from": 0, "to": 1, "native": ")" +
                                         std::string(native.name) + "\"}]}");
        ASSERT_EQ(scenario.faults.size(), 1u);
        // The hash is compared with the table's own entry, so a name that led to another function
        // would be caught.
        EXPECT_EQ(scenario.faults[0].hash, native.hash);
    }
}

// Every field the help describes is one the reader takes, every one the writer writes is
// described, and no line of the help is wider than 96 characters.
TEST(ScenarioTest, HelpDescribesTheFieldsTheReaderTakes) {
    const std::string help = scenarioFieldsHelp();
    // The full scenario has no wind changes, frame changes or jumps, but the writer puts out every
    // field, so its output serves as the list of names to look for.
    const std::string printed = scenarioJson(usable(fullScenario));
    // line is the offset where a line starts. The help must end with a line break: without one the
    // last search gives npos, npos + 1 wraps to 0, and the loop would begin again and not end.
    for (std::size_t line = 0; line < help.size(); line = help.find('\n', line) + 1) {
        const std::size_t width = help.find('\n', line) - line;
        EXPECT_LE(width, 96u) << help.substr(line, width);
        // A field's line starts with exactly two spaces and its name, so a third space marks text
        // that carries on from the line above.
        if (help.compare(line, 3, "   ") == 0) {
            continue; // a continuation line
        }
        // The name runs from the third character to the next space: for a line starting "
        // keyEvents " that is 9 characters from offset 2.
        const std::string name = help.substr(line + 2, help.find(' ', line + 2) - line - 2);
        // A 0 is the wrong type for many of the fields, which is fine: other errors are ignored
        // and only "unknown field" counts as a failure.
        const std::string json = R"({"duration": 1, "route": [[0, 0]], ")" + name + "\": 0}";
        for (const ScenarioFinding& error : readScenario(json).errors) {
            EXPECT_EQ(error.problem.find("unknown field"), std::string::npos) << name;
        }
        // "movement" is exempt because the writer puts out the speed it stands for. The quotes and
        // colon keep a name from matching inside a longer one or inside a text value.
        EXPECT_TRUE(name == "movement" || printed.find("\"" + name + "\":") != std::string::npos)
            << name;
    }
    // Guards the layout the loop depends on: a known field must be present, indented by two spaces
    // and followed by one.
    EXPECT_NE(help.find("  keyEvents "), std::string::npos);
}

} // namespace
