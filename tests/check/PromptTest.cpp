// The checker's questions in its own console window: only a typed "y" or "yes" is a yes, and
// the questions before a repair say what it repairs and where the original goes.
#include "Prompt.h"
#include "RepairReport.h"
#include "SettingsCheck.h"
#include "Translation.h"
#include "Utf16Bytes.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

using namespace tolvane::check;

namespace {

RepairQuestions questionsFor(const std::string& bytes, const char* backup = "Tolvane.ini.bak") {
    return repairQuestions(examineSettings(bytes).repair, "Tolvane.ini", backup);
}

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

namespace {

// What is repaired, counted and listed; the file's name as found and the backup it will really
// get; "[y/N]" last, as Enter is a no.
TEST(RepairQuestions, CountAndListWhatIsRepairedAndNameTheBackup) {
    struct Case {
        const char* what;
        std::string bytes;
        const char* backup;
        std::string question;
    };
    const Case cases[] = {
        {"switch words",
         "Enabled=On\nAllowInMissions=yes\nDisableWhenRadarIsVisible=true\nEnalbeHintWind=FALSE\n"
         "HintDuration=off\n",
         "Tolvane.ini.bak",
         "4 problems can be repaired: lines 1 to 4. Repair Tolvane.ini now? Your file is\n"
         "kept as Tolvane.ini.bak. [y/N]"},
        {"one line, a backup there already", "Enabled=1\nHintDuration = 5\n", "Tolvane.ini.bak.2",
         "1 problem can be repaired: line 2. Repair Tolvane.ini now? Your file is kept\n"
         "as Tolvane.ini.bak.2. [y/N]"},
        {"the mark and lines apart",
         "\xEF\xBB\xBF[Settings]\r\n#x\r\nEnabled=1\r\nHintDuration =5\r\n", "Tolvane.ini.bak",
         "3 problems can be repaired: the byte-order mark, and lines 2 and 4. Repair\n"
         "Tolvane.ini now? Your file is kept as Tolvane.ini.bak. [y/N]"},
        {"Notepad's Unicode", tolvane::check::utf16("[Settings]\r\nEnabled=1\r\n", true, true),
         "Tolvane.ini.bak",
         "1 problem can be repaired: the encoding. Repair Tolvane.ini now? Your file is\n"
         "kept as Tolvane.ini.bak. [y/N]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RepairQuestions questions = questionsFor(c.bytes, c.backup);
        EXPECT_EQ(questions.repair, c.question);
        EXPECT_FALSE(questions.repairTakesNames);
        EXPECT_EQ(questions.names, "");
    }
}

// In another language the question shows that language's letters, and its yes repairs.
TEST(RepairQuestions, TakeTheLanguagesOwnYes) {
    struct Case {
        tolvane::language::Language language;
        const char* choice;
        const char* yes;
    };
    for (const Case& c : {Case{tolvane::language::Language::German, "[j/N]", "ja\n"},
                          Case{tolvane::language::Language::Russian, "[д/Н]", "Да\n"},
                          Case{tolvane::language::Language::Polish, "[t/N]", "t\n"}}) {
        tolvane::language::useLanguage(c.language);
        const RepairQuestions questions = questionsFor("Enabled=On\nEnableHintWind=0\n");
        EXPECT_TRUE(questions.repair.ends_with(c.choice)) << questions.repair;
        EXPECT_TRUE(questions.names.ends_with(c.choice)) << questions.names;
        std::istringstream in(c.yes);
        std::ostringstream out;
        EXPECT_TRUE(askYesNo(in, out, questions.repair)) << c.yes;
    }
    tolvane::language::useLanguage(tolvane::language::Language::English);
}

TEST(RepairQuestions, ListALongFileShortly) {
    std::string bytes;
    for (int line = 1; line <= 40; ++line) {
        bytes += line % 10 == 3 || line > 30 ? "# a comment\n" : "; fine\n";
    }
    EXPECT_EQ(questionsFor(bytes).repair,
              "13 problems can be repaired: lines 3, 13, 23 and 31 to 40. Repair Tolvane.ini\n"
              "now? Your file is kept as Tolvane.ini.bak. [y/N]");
    bytes.clear();
    for (int line = 1; line <= 2000; ++line) {
        bytes += line % 2 == 0 ? "# a comment\n" : "; fine\n";
    }
    EXPECT_EQ(questionsFor(bytes).repair,
              "1,000 problems can be repaired: lines 2, 4, 6, 8, 10, 12 and 994 more. Repair\n"
              "Tolvane.ini now? Your file is kept as Tolvane.ini.bak. [y/N]");
}

TEST(RepairQuestions, AskApartAboutTheNamesTheCheckerSuggests) {
    const RepairQuestions questions =
        questionsFor("Enabled=yes\nEnableHintWind=1\nAllowInMissions = 1\nHintWindSpped=50\n");
    EXPECT_EQ(questions.repair,
              "2 problems can be repaired: lines 1 and 3. Repair Tolvane.ini now? Your file\n"
              "is kept as Tolvane.ini.bak. [y/N]");
    EXPECT_FALSE(questions.repairTakesNames);
    EXPECT_EQ(questions.names,
              "2 more problems can be repaired by taking the names the checker suggests:\n"
              "  line 2: \"EnableHintWind=1\" -> \"EnalbeHintWind=1\"\n"
              "  line 4: \"HintWindSpped=50\" -> \"HintWindSpeed=50\"\n"
              "Make these changes too? [y/N]");
}

// Nothing else to repair: the one question is about the suggested name itself.
TEST(RepairQuestions, AskAboutTheSuggestedNamesAloneWhenNothingElseIsRepaired) {
    const RepairQuestions questions = questionsFor("[Settings]\r\nEnableHintWind=0\r\n");
    EXPECT_EQ(questions.repair,
              "1 problem can be repaired by taking the name the checker suggests:\n"
              "  line 2: \"EnableHintWind=0\" -> \"EnalbeHintWind=0\"\n"
              "Repair Tolvane.ini this way now? Your file is kept as Tolvane.ini.bak. [y/N]");
    EXPECT_TRUE(questions.repairTakesNames);
    EXPECT_EQ(questions.names, "");
}

TEST(RepairQuestions, AskNothingWhenNothingIsRepaired) {
    for (const char* bytes : {"Enabled=1\r\nHintDuration=5\r\n", "", "HintDuration=5.5\r\n",
                              "[Audio]\r\nvolume = 80\r\n"}) {
        const RepairQuestions questions = questionsFor(bytes);
        EXPECT_EQ(questions.repair, "") << bytes;
        EXPECT_EQ(questions.names, "") << bytes;
    }
}

// A file's name and a line of it reach the console escaped, whatever bytes they hold.
TEST(RepairQuestions, ShowNamesAndLinesEscaped) {
    const RepairQuestions questions =
        repairQuestions(examineSettings("EnableHintWind\x1B[2J=1\nEnabled = 1\n").repair,
                        "Tolvane\x1B]0;x\x07.ini", "Tolvane\x1B]0;x\x07.ini.bak");
    EXPECT_EQ(questions.repair.find('\x1B'), std::string::npos) << questions.repair;
    EXPECT_NE(questions.repair.find("Repair Tolvane\\x1B]0;x\\x07.ini now?"), std::string::npos)
        << questions.repair;
}

} // namespace
