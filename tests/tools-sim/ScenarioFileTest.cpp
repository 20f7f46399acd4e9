// A scenario read from its file: the same reading as of its text, and a file that cannot be read
// told as what it is, never read without end nor waited on.
#include "ScenarioFile.h"
#include "Scenario.h"
#include "ScratchDirectory.h"
#include "SimPrinters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#ifndef _WIN32
#include <sys/stat.h>
#endif

using tolvane::run::readScenarioFile;
using tolvane::sim::findingLines;
using tolvane::sim::ScenarioFinding;
using tolvane::sim::ScenarioReading;
namespace fs = std::filesystem;

namespace {

// A scenario with a warning, so the file's reading is seen to give everything the text's does.
const std::string scenarioText = R"({"duration": 60, "route": [[0, 0], [10, 0]],
 "walkingSpeed": 1, "revealHudPresses": [5, 70]})";

TEST(ScenarioFile, ReadsAsItsTextReads) {
    const ScratchDirectory scratch;
    scratch.write("scenario.json", scenarioText);
    const ScenarioReading fromFile = readScenarioFile("scenario.json");
    const ScenarioReading fromText = tolvane::sim::readScenario(scenarioText);
    EXPECT_EQ(fromFile.errors, std::vector<ScenarioFinding>{});
    EXPECT_EQ(fromFile.scenario, fromText.scenario);
    EXPECT_EQ(fromFile.warnings, fromText.warnings);
    EXPECT_EQ(fromFile.warnings.size(), 1u);
}

struct Unreadable {
    std::string name;   // as given
    std::string reason; // after "cannot be read: "
};

class UnreadableScenario : public ::testing::TestWithParam<Unreadable> {};

TEST_P(UnreadableScenario, SaysWhy) {
    const ScratchDirectory scratch;
    fs::create_directory("folder.json");
#ifndef _WIN32
    ASSERT_EQ(mkfifo("pipe.json", 0600), 0);
#endif
    const ScenarioReading reading = readScenarioFile(GetParam().name);
    EXPECT_EQ(findingLines(GetParam().name, reading.errors),
              GetParam().name + ": cannot be read: " + GetParam().reason + "\n");
    EXPECT_EQ(reading.warnings, std::vector<ScenarioFinding>{});
}

#ifdef _WIN32
const Unreadable device{"NUL", "it is a device, not a file"};
const Unreadable pipe{"\\\\.\\pipe\\tolvane-no-such-pipe", "there is no such file"};
#else
const Unreadable device{"/dev/zero", "it is a device, not a file"};
const Unreadable pipe{"pipe.json", "it is a pipe, not a file"};
#endif

INSTANTIATE_TEST_SUITE_P(
    Kinds, UnreadableScenario,
    ::testing::Values(Unreadable{"no-such-scenario.json", "there is no such file"},
                      Unreadable{"folder.json", "it is a folder, not a file"}, device, pipe,
                      Unreadable{std::string(300, 'w') + ".json",
                                 "its name is too long for the system"}));

// What the simulator prints of a file, its name and its keys, cannot move the terminal's cursor
// or change its colours: shown as the checker shows a settings file's bytes.
TEST(ScenarioFile, FindingsShowTheFilesNameAndKeysAsTheyAre) {
    const ScenarioReading reading = tolvane::sim::readScenario(
        R"({"duration": 1, "route": [[0, 0]], "a\u001b[2Jb\nc": 1, "revealHudPresses": [5]})");
    ASSERT_EQ(reading.errors.size(), 1u);
    const std::string lines = tolvane::run::shownFindingLines("my\nwalk\xFF.json", reading.errors);
    EXPECT_TRUE(lines.starts_with("my\\nwalk\\xFF.json: field 'a\\x1B[2Jb\\nc': unknown field; "))
        << lines;
    EXPECT_EQ(lines.find('\x1B'), std::string::npos);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 1);
    EXPECT_EQ(tolvane::run::shownFindingLines("walk.json", reading.warnings),
              "walk.json: field 'revealHudPresses[0]': at 5 s, at or after the run's end at 1 s: "
              "the press never happens\n");
}

} // namespace
