// The checker's questions in its own console window: only a typed "y" or "yes" is a yes.
#include "Prompt.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

using namespace tolvane::check;

namespace {

TEST(IsYes, TakesYOrYesInAnyCaseWithBlanksAround) {
    for (const char* answer :
         {"y", "Y", "yes", "YES", "Yes", "yEs", " y", "y ", "\tyes\t", "y\r", "  YES \r"}) {
        EXPECT_TRUE(isYes(answer)) << '"' << answer << '"';
    }
}

// Enter alone, a no, a slip of the keyboard and everything a player might mean by yes but did
// not type as asked: none of them repairs.
TEST(IsYes, TakesEverythingElseForNo) {
    for (const char* answer :
         {"",     " ",     "\r",   "n",          "N",           "no",  "ye", "yess",
          "yes!", "y y",   "y es", "yes please", "ja",          "oui", "1",  "true",
          "ok",   "\"y\"", "[y]",  "y/N",        "\xEF\xBD\x99" /* a full-width y */}) {
        EXPECT_FALSE(isYes(answer)) << '"' << answer << '"';
    }
}

struct Asked {
    bool yes;
    std::string shown;
    std::string left; // what the input still holds afterwards
};

Asked ask(const std::string& typed) {
    std::istringstream in(typed);
    std::ostringstream out;
    const bool yes = askYesNo(in, out, "Repair Tolvane.ini now? [y/N]");
    std::string left;
    std::getline(in, left, '\0');
    return {yes, out.str(), left};
}

TEST(AskYesNo, ShowsTheQuestionAndReadsOneLine) {
    const Asked asked = ask("y\nmore\n");
    EXPECT_TRUE(asked.yes);
    EXPECT_EQ(asked.shown, "Repair Tolvane.ini now? [y/N] ");
    EXPECT_EQ(asked.left, "more\n");
}

TEST(AskYesNo, RepairsOnlyOnALineOfYes) {
    EXPECT_TRUE(ask("yes\n").yes);
    EXPECT_TRUE(ask("Y\r\n").yes); // a Windows console's Enter, read in binary
    EXPECT_FALSE(ask("\n").yes);   // Enter alone
    EXPECT_FALSE(ask("n\ny\n").yes);
    EXPECT_FALSE(ask("sure\n").yes);
}

// The input ends, or the window closes, before Enter: whatever was typed so far answers nothing.
TEST(AskYesNo, TakesTheEndOfTheInputForNo) {
    EXPECT_FALSE(ask("").yes);
    EXPECT_FALSE(ask("y").yes);
    EXPECT_FALSE(ask("yes").yes);
}

TEST(WaitForEnter, AsksForEnterAndReadsOneLine) {
    std::istringstream in("\nnext\n");
    std::ostringstream out;
    waitForEnter(in, out);
    EXPECT_EQ(out.str(), "\nPress Enter to close this window.");
    std::string left;
    std::getline(in, left);
    EXPECT_EQ(left, "next");
}

TEST(WaitForEnter, EndsAtTheEndOfTheInput) {
    std::istringstream in("");
    std::ostringstream out;
    waitForEnter(in, out);
    EXPECT_EQ(out.str(), "\nPress Enter to close this window.");
}

} // namespace
