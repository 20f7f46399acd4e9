// The figures the pages give for the tools' limits, held to the constants that set them: the
// largest settings file and scenario read, the longest run, and when a run shows its progress.
#include "InputFile.h"
#include "PlayersReadme.h"
#include "RunProgress.h"
#include "Scenario.h"

#include <gtest/gtest.h>

#include <string>

using namespace tolvane;

namespace {

// The page's text with every run of blanks and line ends as one blank, so a figure may stand
// where the page's lines break.
std::string page(const std::string& name) {
    const std::string path = std::string(TOLVANE_DOCS_DIR) + "/" + name;
    return docs_test::words(docs_test::fileBytes(path));
}

std::string whole(double seconds) {
    return std::to_string(static_cast<long long>(seconds));
}

TEST(InputLimitsDocs, TheSimulatorsPageGivesEachLimitAsItsConstantSetsIt) {
    const std::string simulator = page("simulator.md");
    const std::string longest = "at most " + std::to_string(sim::longestRun / 1000) + " s (" +
                                std::to_string(sim::longestRunDays) + " virtual days)";
    EXPECT_NE(simulator.find(longest), std::string::npos) << longest;
    const std::string days = "at most " + std::to_string(sim::longestRunDays) + " virtual days";
    EXPECT_NE(simulator.find(days), std::string::npos) << days;
    const std::string size =
        "a regular file of at most " + files::sizeBoundText(files::scenarioFileMaxBytes);
    EXPECT_NE(simulator.find(size), std::string::npos) << size;
    const std::string slow = "more than " + whole(sim_tool::progressAfterSeconds) + " s";
    EXPECT_NE(simulator.find(slow), std::string::npos) << slow;
    const std::string terminal = "every " + whole(sim_tool::progressEveryOnTerminal) + " s";
    EXPECT_NE(simulator.find(terminal), std::string::npos) << terminal;
    const std::string log = "every " + whole(sim_tool::progressEveryInLog) + " s";
    EXPECT_NE(simulator.find(log), std::string::npos) << log;
}

TEST(InputLimitsDocs, TheCheckersPageGivesTheLargestSettingsFile) {
    const std::string checker = page("checker.md");
    const std::string size =
        "a regular file of at most " + files::sizeBoundText(files::settingsFileMaxBytes);
    EXPECT_NE(checker.find(size), std::string::npos) << size;
    const std::string larger = "larger than " + files::sizeBoundText(files::settingsFileMaxBytes);
    EXPECT_NE(checker.find(larger), std::string::npos) << larger;
}

} // namespace
