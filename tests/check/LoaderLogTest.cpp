// asiloader.log read back for what it says of Tolvane.asi.
#include "LoaderLog.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

using namespace tolvane::check;

namespace {

// The tests pass the text of a loader log through a string stream to readLoaderLog, then check the
// outcome it gives for Tolvane.asi and the lines it keeps as evidence. The failed flag starts as
// true, so expecting false also proves that the reader sets it.
LoaderLogSummary read(const std::string& log) {
    std::istringstream in(log);
    bool failed = true;
    LoaderLogSummary summary = readLoaderLog(in, "Tolvane.asi", failed);
    EXPECT_FALSE(failed);
    return summary;
}

struct LoaderCase {
    const char* what;
    std::string log;
    LoaderOutcome outcome;
    // Counts the kept lines that concern the plugin, not the lines of the log: "loaded" has five
    // lines in its log and expects 2.
    std::size_t lines;
};

} // namespace

TEST(LoaderLogTest, TellsWhatBecameOfThePlugin) {
    // Lines about another plugin, put before the plugin's own in one case and after them in
    // another, must neither be kept nor change the outcome.
    const std::string others = "ASI loader 1.0\r\n"
                               "ASI: Loading \"C:\\Games\\RDR2\\Other.asi\"\r\n"
                               "\"Other.asi\" => 00007FF812340000\r\n";
    const LoaderCase cases[] = {
        {"loaded",
         others + "ASI: Loading \"C:\\Games\\RDR2\\Tolvane.asi\"\r\n\"Tolvane.asi\" => "
                  "00007FF8ABCD0000\r\n",
         LoaderOutcome::Loaded, 2},
        {"failed",
         "ASI: Loading \"C:\\Games\\RDR2\\Tolvane.asi\"\r\n\"Tolvane.asi\" failed to load\r\n" +
             others,
         LoaderOutcome::Failed, 2},
        {"in other capitals, with a Unix path and blanks at the end, LF only",
         "ASI: Loading \"/home/p/game/TOLVANE.ASI\"  \n\"tolvane.asi\" failed to load \n",
         LoaderOutcome::Failed, 2},
        {"loading, and no outcome", "ASI: Loading \"C:\\Games\\RDR2\\Tolvane.asi\"\r\n",
         LoaderOutcome::NoOutcome, 1},
        {"the last start counts",
         "\"Tolvane.asi\" failed to load\r\nASI: Loading \"Tolvane.asi\"\r\n\"Tolvane.asi\" => "
         "1\r\n",
         LoaderOutcome::Loaded, 3},
        {"not named", others, LoaderOutcome::NotNamed, 0},
        {"near misses",
         "ASI: Loading \"C:\\Games\\Tolvane.asi.bak\"\r\n\"Tolvane.asi\" =>\r\n"
         "\"Tolvane.asi\" failed to load twice\r\nASI: Loading \"Tolvane.asi\r\n"
         "\"MyTolvane.asi\" failed to load\r\n",
         LoaderOutcome::NotNamed, 0},
        {"empty", "", LoaderOutcome::NotNamed, 0},
    };
    for (const LoaderCase& c : cases) {
        SCOPED_TRACE(c.what);
        const LoaderLogSummary summary = read(c.log);
        EXPECT_EQ(summary.outcome, c.outcome);
        EXPECT_EQ(summary.lines.size(), c.lines);
    }
}

TEST(LoaderLogTest, KeepsOnlyTheLastOfItsLinesAboutThePlugin) {
    std::string log;
    for (int start = 0; start < 100; ++start) {
        log +=
            "ASI: Loading \"Tolvane.asi\"\r\n\"Tolvane.asi\" => " + std::to_string(start) + "\r\n";
    }
    // The log names the plugin in 200 lines, more than are kept. The three megabytes after them
    // form one last line without a line end, which must not push out a kept line.
    const LoaderLogSummary summary = read(log + std::string(3 * 1024 * 1024, 'x'));
    ASSERT_EQ(summary.lines.size(), shownLoaderLines);
    // The last start was number 99, and the line is kept without its CR LF.
    EXPECT_EQ(summary.lines.back(), "\"Tolvane.asi\" => 99");
    EXPECT_EQ(summary.outcome, LoaderOutcome::Loaded);
}
