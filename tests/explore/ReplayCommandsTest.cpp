// The commands the explorer prints after a failure run as pasted: they start with the program as
// it was started, not with a bare name that need not be on the PATH.
#include "ExploreCommand.h"
#include "ShellWord.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

using tolvane::explore::replayCommands;
using tolvane::text::commandWord;

TEST(ReplayCommands, StartWithTheProgramAsItWasStarted) {
    EXPECT_EQ(replayCommands("build/linux/tools/sim/tolvane-sim",
                             "tolvane-explore-out/failure-7.shrunk.json"),
              "Replay and check:  build/linux/tools/sim/tolvane-sim explore --replay "
              "tolvane-explore-out/failure-7.shrunk.json\n"
              "See what happened: build/linux/tools/sim/tolvane-sim "
              "tolvane-explore-out/failure-7.shrunk.json --out replay\n");
}

// A word a shell would split or expand is quoted; a quote inside it survives the quoting.
TEST(ReplayCommands, QuoteWhatAShellWouldSplit) {
    const std::pair<std::string, std::string> cases[] = {
        {"./tolvane-sim", "./tolvane-sim"},
        {"/home/me/My Mods/tolvane-sim", "'/home/me/My Mods/tolvane-sim'"},
        {"it's/tolvane-sim", "'it'\\''s/tolvane-sim'"},
        {"a$b", "'a$b'"},
        {"", "''"},
        {R"(C:\Tolvane\tolvane-sim.exe)", R"(C:\Tolvane\tolvane-sim.exe)"},
    };
    for (const auto& [word, shown] : cases) {
        EXPECT_EQ(commandWord(word), shown) << word;
    }
}
