// What the report says of the game's logs: the last start against today's settings file, the
// failures since, a large log, a missing or unreadable one, and the summary to hand on, which
// names no private folder.
#include "EvidenceReport.h"
#include "SettingsCheck.h"
#include "SupportText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tolvane::check;

namespace {

// This must match, word for word, what examineSettings reports for HintDuration=x. Otherwise the
// cases that expect no remark about rejected lines would find the log and the file in
// disagreement.
const std::string rejectedX = "cannot parse line: HintDuration=x, value is not a number.";

// A folder check whose Tolvane.ini holds one rejected line, and whose log's last start, on
// 3 June 2099 at 20:15:09, rejected that same line.
CheckOutcome checked() {
    // Each test starts from this consistent state and changes only what it is about, so whatever
    // the report then says differently comes from that change.
    CheckOutcome outcome;
    outcome.settingsName = "Tolvane.ini";
    outcome.settingsRead = true;
    outcome.settings = examineSettings("Enabled=1\r\nHintDuration=x\r\n");
    // Having an installation, even an empty one, marks the folder as the game's. Tests that reset
    // it get the report for settings kept elsewhere, which gives no steps about the loader.
    outcome.installation = Installation{};
    GameFolderEvidence evidence;
    evidence.log.state = FileState::Read;
    evidence.log.summary.starts = 2;
    PluginStart start;
    start.stamp = {2099, 6, 3, 20, 15, 9};
    // The line goes into both records of the start, rejected and shownRejected, so that they agree
    // with each other.
    start.rejected.add(rejectedX);
    start.shownRejected = {rejectedX};
    evidence.log.summary.lastStart = start;
    outcome.evidence = evidence;
    return outcome;
}

std::string allSaid(const CheckOutcome& outcome) {
    // Joining the points lets a test look for a phrase without knowing which point holds it. Steps
    // are indented by two blanks, so a point without steps is a single line.
    std::string said;
    for (const EvidencePoint& point : evidencePoints(outcome)) {
        said += point.sentence + "\n";
        for (const std::string& step : point.steps) {
            said += "  " + step + "\n";
        }
    }
    return said;
}

} // namespace

TEST(EvidenceReportTest, HoldsTheLastStartAgainstTodaysFile) {
    struct Case {
        const char* what;
        std::optional<LogStamp> written;
        std::string settings;
        bool changedAfter;
        const char* aboutRejections; // what is said of the rejected lines; "" for nothing
    };
    // The start was at 20:15:09, so only a file written at 20:15:10 or later counts as changed
    // after it; the same second does not. The stamp of 2100 has a smaller month, day and hour than
    // the start, so it is later only if the year is compared first. HintDuration=y also gives one
    // rejected line, which shows that the texts are compared and not just their number. Without a
    // time the report cannot say when the file changed, only that the two lists differ.
    const Case cases[] = {
        {"written before", LogStamp{2099, 6, 3, 20, 15, 8}, "Enabled=1\r\nHintDuration=x\r\n",
         false, ""},
        {"written in the same second", LogStamp{2099, 6, 3, 20, 15, 9},
         "Enabled=1\r\nHintDuration=x\r\n", false, ""},
        {"written a second after", LogStamp{2099, 6, 3, 20, 15, 10},
         "Enabled=1\r\nHintDuration=x\r\n", true, ""},
        {"written the next year", LogStamp{2100, 1, 1, 0, 0, 0}, "HintDuration=y\r\n", true,
         "At that start the plugin rejected 1 line, but not the one"},
        {"no time", std::nullopt, "HintDuration=x\r\nA=b=c\r\n", false,
         "(1 rejected line) are not those this check finds in Tolvane.ini today (2 rejected "
         "lines)"},
        {"nothing rejected today", std::nullopt, "Enabled=0\r\n", false,
         "(1 rejected line) are not those this check finds in Tolvane.ini today (no problems)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CheckOutcome outcome = checked();
        // Only today's side is replaced. The evidence keeps the start that rejected
        // HintDuration=x, so each case sets a new file against the same log.
        outcome.settings = examineSettings(c.settings);
        outcome.evidence->settingsWritten = c.written;
        const std::string said = allSaid(outcome);
        EXPECT_NE(said.find("last started its script on 3 Jun 2099, 20:15:09; the log holds 2 "
                            "starts."),
                  std::string::npos)
            << said;
        EXPECT_EQ(said.find("was changed after that start") != std::string::npos, c.changedAfter)
            << said;
        // An empty text turns the check round: the report must then not contain the word
        // "rejected" at all, so agreement between log and file is passed over in silence.
        if (*c.aboutRejections == '\0') {
            EXPECT_EQ(said.find("rejected"), std::string::npos) << said;
        } else {
            EXPECT_NE(said.find(c.aboutRejections), std::string::npos) << said;
        }
    }
}

TEST(EvidenceReportTest, CountsFailuresInOneLineAndNamesALargeLog) {
    CheckOutcome outcome = checked();
    PluginStart& start = *outcome.evidence->log.summary.lastStart;
    // A single failure has the same first and last time, and the sentence gives it once. From two
    // on, both times are told, as the second half of this test expects.
    start.failures = 1;
    start.firstFailure = start.lastFailure = LogStamp{2099, 6, 3, 21, 0, 0};
    EXPECT_NE(allSaid(outcome).find("caught 1 failure, at 3 Jun 2099, 21:00:00: it logged "
                                    "\"Something wrong happened\"."),
              std::string::npos);
    // The first failure keeps its time from above, so only the count and the last time change.
    // Counts are grouped by thousands, hence "1,234".
    start.failures = 1234;
    start.lastFailure = LogStamp{2099, 6, 4, 1, 2, 3};
    // The limit itself is still allowed; the remark needs at least one byte more.
    outcome.evidence->log.summary.bytes = largeLogBytes;
    const std::string said = allSaid(outcome);
    EXPECT_NE(said.find("caught 1,234 failures, the first at 3 Jun 2099, 21:00:00, the last at "
                        "4 Jun 2099, 01:02:03"),
              std::string::npos)
        << said;
    EXPECT_EQ(said.find(" MB"), std::string::npos) << "a log of the limit itself is not large";
    // One byte over 52 times 1024 times 1024 is still told as 52 MB, so the size is not rounded up
    // to the next megabyte.
    outcome.evidence->log.summary.bytes = 52 * 1024 * 1024 + 1;
    EXPECT_NE(allSaid(outcome).find("Tolvane.log is 52 MB, more than " +
                                    std::to_string(largeLogMegabytes) + " MB: deleting it is safe"),
              std::string::npos);
}

TEST(EvidenceReportTest, AMissingLogIsToldByWhatTheFolderShows) {
    CheckOutcome outcome = checked();
    outcome.evidence->log = PluginLogFile{};
    // With no loader log and a folder that takes files, the missing log is one point whose four
    // steps go through the likely causes, from dinput8.dll to the antivirus.
    const std::vector<EvidencePoint> gameFolder = evidencePoints(outcome);
    ASSERT_EQ(gameFolder.size(), 1u);
    EXPECT_EQ(gameFolder[0].steps.size(), 4u);
    EXPECT_NE(gameFolder[0].steps[0].find("dinput8.dll"), std::string::npos);
    EXPECT_NE(gameFolder[0].steps[3].find("antivirus"), std::string::npos);

    // When the folder takes no files the plugin could not have written a log even if it ran, so
    // the report must not list causes for its not starting.
    outcome.evidence->folderTakesFiles = false;
    const std::string unwritable = allSaid(outcome);
    EXPECT_NE(unwritable.find("proves nothing"), std::string::npos) << unwritable;
    EXPECT_EQ(unwritable.find("likely causes"), std::string::npos) << unwritable;

    outcome.evidence->folderTakesFiles = true;
    outcome.evidence->loader.state = FileState::Read;
    outcome.evidence->loader.summary.outcome = LoaderOutcome::Failed;
    // The loader's refusal comes first because it is the cause. The missing log still gets its own
    // point, but without the general steps.
    const std::vector<EvidencePoint> refused = evidencePoints(outcome);
    ASSERT_EQ(refused.size(), 2u);
    EXPECT_NE(refused[0].sentence.find("Windows refused to load Tolvane.asi"), std::string::npos);
    EXPECT_TRUE(refused[1].steps.empty()) << "the loader told the cause";

    // Both resets are needed for the exact comparison: an installation would bring back the steps,
    // and the failed loader would add its own point.
    outcome.installation.reset();
    outcome.evidence->loader = LoaderLogFile{};
    EXPECT_EQ(allSaid(outcome), "There is no Tolvane.log beside Tolvane.ini: the plugin has not "
                                "started its script in that folder.\n");
}

TEST(EvidenceReportTest, AnUnreadableLogSaysWhy) {
    CheckOutcome outcome = checked();
    outcome.evidence->log.state = FileState::Unreadable;
    // Each pair deduces its second type as const char*, not as an array, so texts of different
    // lengths still give one type that the list can hold.
    for (const auto& [why, words] :
         {std::pair{Unreadable::Folder, "it is a folder"},
          std::pair{Unreadable::NotAFile, "it is not a regular file"},
          std::pair{Unreadable::CannotOpen, "no permission to read it, or another program"},
          std::pair{Unreadable::ReadingFailed, "reading it failed part-way"}}) {
        outcome.evidence->log.why = why;
        const std::string said = allSaid(outcome);
        // The common opening must start the whole report, so the unreadable log is the first thing
        // told and the reason follows it.
        EXPECT_TRUE(said.starts_with("Tolvane.log is here but cannot be read: ")) << said;
        EXPECT_NE(said.find(words), std::string::npos) << said;
    }
}

TEST(SupportTextTest, NamesAFolderByItsLastTwoComponentsAndNoUser) {
    struct Case {
        const char* folder;
        std::optional<std::filesystem::path> home;
        const char* shown;
    };
    // The home folder becomes "~" wherever it lies, as /srv/PrivateName shows. Without a known
    // home, the folder right under /home or /Users is still taken for a user's and hidden. The
    // root has no last component, so it is shown as it is.
    const Case cases[] = {
        {"/games/steam/steamapps/common/Red Dead Redemption 2", std::nullopt,
         "common/Red Dead Redemption 2"},
        {"/home/PrivateName/games/rdr2", std::filesystem::path("/home/PrivateName"),
         "~/games/rdr2"},
        {"/home/PrivateName/rdr2", std::filesystem::path("/home/PrivateName"), "~/rdr2"},
        {"/home/PrivateName", std::filesystem::path("/home/PrivateName"), "~"},
        {"/srv/PrivateName/rdr2", std::filesystem::path("/srv/PrivateName"), "~/rdr2"},
        {"/home/PrivateName/Desktop", std::nullopt, "~/Desktop"},
        {"/Users/PrivateName", std::nullopt, "~"},
        {"/rdr2", std::nullopt, "rdr2"},
        {"/", std::nullopt, "/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        EXPECT_EQ(privateFolderName(c.folder, c.home), c.shown);
    }
}

TEST(SupportTextTest, TheSummaryHoldsNoPartOfAPrivatePath) {
    CheckOutcome outcome = checked();
    // The full path goes in on purpose: the summary has to cut it down to Tolvane.ini by itself,
    // while the folder's name arrives already shortened.
    outcome.settingsName = "/home/PrivateName/Documents/Tolvane.ini";
    outcome.folderName = privateFolderName("/home/PrivateName/Documents", std::nullopt);
    outcome.installation.reset();
    outcome.evidence->log = PluginLogFile{}; // the sentence then names the settings file
    outcome.evidence->loader.state = FileState::Read;
    outcome.evidence->loader.summary.outcome = LoaderOutcome::Loaded;
    // The loader writes full Windows paths with backslashes, which must be cut on every platform
    // the test runs on. The first line comes out as "...\Tolvane.asi", and the file name survives.
    outcome.evidence->loader.summary.lines = {
        "ASI: Loading \"C:\\Users\\PrivateName\\Games\\RDR2\\Tolvane.asi\"",
        "\"Tolvane.asi\" => 00007FF8ABCD0000"};
    outcome.evidence->plugin = DllFacts{88, std::string(64, 'a'), "1.0.0.0"};
    outcome.evidence->loaderFiles = {{"ScriptHookRDR2.dll", 1024}, {"Tolvane.asi", 88}};
    const std::string text = supportText(outcome);
    EXPECT_EQ(text.find("PrivateName"), std::string::npos) << text;
    // The first search would miss a path whose user name alone was hidden, such as
    // "~/Documents/Tolvane.ini"; this one finds it.
    EXPECT_EQ(text.find("Documents/Tolvane"), std::string::npos) << text;
    // HintDuration=x was rejected, so the summary gives the value that stays in force, 5, and
    // marks it as the default.
    for (const char* part :
         {"Folder: ~/Documents\n", "Tolvane.asi: 88 bytes, SHA-256 ", "version 1.0.0.0\n",
          "ScriptHookRDR2.dll (1,024 bytes)", "  HintDuration = 5  (default)\n",
          "There is no Tolvane.log beside Tolvane.ini", "ASI: Loading \"...\\Tolvane.asi\"\n"}) {
        EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
    }
}
