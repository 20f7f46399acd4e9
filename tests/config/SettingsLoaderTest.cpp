// Whole settings files and the start-up around them: the store they leave and the log they
// write, stamps stripped. Each case runs in a scratch directory of its own.
#include "SettingsLoader.h"
#include "FakeHook.h"
#include "GameOps.h"
#include "LoggedMessages.h"
#include "NativeHashes.h"
#include "ScratchDirectory.h"
#include "SettingsDefaults.h"
#include "SettingsFileReading.h"
#include "SettingsStore.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using namespace tolvane;

namespace {

using Changes = std::vector<std::pair<std::string, std::int32_t>>;

const std::string& opened = openedMessage;
const std::string& loaded = loadedMessage;
const std::string& missing = missingMessage;

// Builds the whole store a file should leave: the defaults with the changes laid over them in
// order, so a later pair for the same name wins.
SettingsStore defaultsWith(const Changes& changes) {
    SettingsStore settings = defaultSettings();
    for (const auto& [name, value] : changes) {
        settings[name] = value;
    }
    return settings;
}

} // namespace

// Each case runs twice: once from disk through loadSettingsFile, then through readSettingsFile on
// the same bytes, which must give the same settings and messages without touching the store or the
// log.
TEST(SettingsLoaderTest, EachFileLeavesTheseSettingsAndLogsTheseMessages) {
    struct Case {
        const char* name;
        // An empty string is a different case: the file exists with no bytes, so it is opened and
        // loaded without complaint instead of being reported missing.
        std::optional<std::string> file; // nothing: there is no Tolvane.ini
        Changes changes;
        std::vector<std::string> messages;
    };
    // With a file present, the opened message comes first and the loaded message last, even when
    // lines between them were rejected. A CR is dropped only before an LF: "HintDuration=9\r" at
    // the end of the file keeps it and fails as a number, and "Enabled=0\rHintDuration=9" is one
    // line of three pieces and fails on format. A byte-order mark is kept as part of the first
    // line, so it makes another name of "Enabled" and hides the '[' of a header. The mark's
    // literal is split before "Enabled" because the E would otherwise be read as a further hex
    // digit.
    const std::vector<Case> cases = {
        {"missing file", std::nullopt, {}, {missing}},
        {"empty file", "", {}, {opened, loaded}},
        {"comments and headers only",
         "[Settings]\n; note\n// note\n\\ note\n\n",
         {},
         {opened, loaded}},
        {"LF line ends",
         "[Settings]\nEnabled=0\nHintDuration=9\n",
         {{"Enabled", 0}, {"HintDuration", 9}},
         {opened, loaded}},
        {"CR LF line ends read like LF",
         "[Settings]\r\nEnabled=0\r\nHintDuration=9\r\n",
         {{"Enabled", 0}, {"HintDuration", 9}},
         {opened, loaded}},
        {"last line without line end", "Enabled=0", {{"Enabled", 0}}, {opened, loaded}},
        {"lone CR stays in its line",
         "Enabled=0\r\nHintDuration=9\r",
         {{"Enabled", 0}},
         {opened, numberMessage("HintDuration=9\r"), loaded}},
        {"lone CR inside a line",
         "Enabled=0\rHintDuration=9\n",
         {},
         {opened, formatMessage("Enabled=0\rHintDuration=9"), loaded}},
        {"Ctrl-Z ends the text",
         "Enabled=0\n\x1AHintDuration=9\n",
         {{"Enabled", 0}},
         {opened, loaded}},
        {"byte-order mark before a setting",
         "\xEF\xBB\xBF"
         "Enabled=0\nHintDuration=9\n",
         {{"\xEF\xBB\xBF"
           "Enabled",
           0},
          {"HintDuration", 9}},
         {opened, loaded}},
        {"byte-order mark before a header",
         "\xEF\xBB\xBF[Settings]\nEnabled=0\n",
         {{"Enabled", 0}},
         {opened, formatMessage("\xEF\xBB\xBF[Settings]"), loaded}},
        {"the last accepted line for a name wins",
         "HintDuration=9\nHintDuration=3\nNormalWindSpeed=1\n",
         {{"HintDuration", 3}, {"NormalWindSpeed", 1}},
         {opened, loaded}},
        {"a rejected later line keeps the earlier value",
         "HintDuration=9\nHintDuration=x\n",
         {{"HintDuration", 9}},
         {opened, numberMessage("HintDuration=x"), loaded}},
        {"values too large for a setting",
         "HintDuration=9\nHintDuration=2147483648\nNormalWindSpeed=" + std::string(40, '7') +
             "\nHintWindSpeed=2147483647\n",
         {{"HintDuration", 9}, {"HintWindSpeed", 2147483647}},
         {opened, numberMessage("HintDuration=2147483648"),
          numberMessage("NormalWindSpeed=" + std::string(40, '7')), loaded}},
        {"rejected lines in file order, reading goes on",
         "oops\nEnabled=0\nHintDuration==5\nHintWindSpeed = 80\nUsePaths=1\n",
         {{"Enabled", 0}, {"UsePaths", 1}},
         {opened, formatMessage("oops"), formatMessage("HintDuration==5"),
          numberMessage("HintWindSpeed = 80"), loaded}},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.name);
        ScratchDirectory scratch;
        if (item.file) {
            scratch.write("Tolvane.ini", *item.file);
        }
        // Starts from a store unlike the defaults, to prove that loading replaces it rather than
        // adding to it. This holds for a missing file too, which must leave exactly the defaults.
        installSettingsStore({{"LeftFromAnEarlierRun", 1}});
        loadSettingsFile("Tolvane.ini", defaultSettings());

        EXPECT_EQ(installedSettings(), defaultsWith(item.changes));
        EXPECT_EQ(loggedMessages(scratch), item.messages);

        // Told without doing it: the same store and messages, and the store and log untouched.
        installSettingsStore({{"Untouched", 1}});
        // The reader gets the contents, or nothing for a missing file, and the name only for its
        // messages, so it has no need to open the file itself.
        const SettingsFileReading reading =
            readSettingsFile(item.file, "Tolvane.ini", defaultSettings());
        EXPECT_EQ(reading.settings, defaultsWith(item.changes));
        EXPECT_EQ(reading.logTexts, item.messages);
        // lines and lineReadings run in parallel: each line, ignored ones included, has its
        // reading at the same index.
        EXPECT_EQ(reading.lines.size(), reading.lineReadings.size());
        EXPECT_EQ(installedSettings(), (SettingsStore{{"Untouched", 1}}));
        // Still the messages of the one real load; had the reading logged as well, {opened,
        // loaded} would now appear twice.
        EXPECT_EQ(loggedMessages(scratch), item.messages);
    }
}

// Both the table and the file name come from the caller: the result has the one default handed in
// plus the file's entry and none of the built-in settings, and the log names other.ini.
TEST(SettingsLoaderTest, StoreIsACopyOfTheDefaultsHandedInAndTheFileIsNamedAsGiven) {
    ScratchDirectory scratch;
    scratch.write("other.ini", "Added=2\n");
    SettingsStore defaults{{"Only", 1}};
    loadSettingsFile("other.ini", defaults);
    defaults["Only"] = 5; // the store no longer depends on the table it was copied from

    EXPECT_EQ(installedSettings(), (SettingsStore{{"Only", 1}, {"Added", 2}}));
    EXPECT_EQ(loggedMessages(scratch),
              (std::vector<std::string>{"loading settings file: other.ini", loaded}));
}

// A path that exists but is no readable file ends like a missing one: the defaults are installed
// and the missing message is the only one logged, with no opened message before it.
TEST(SettingsLoaderTest, DirectoryInPlaceOfTheFileCannotBeLoaded) {
    ScratchDirectory scratch;
    // The bare name resolves against the current directory, so the scratch directory has to be set
    // up first.
    std::filesystem::create_directory("Tolvane.ini");
    loadSettingsFile("Tolvane.ini", defaultSettings());
    EXPECT_EQ(installedSettings(), defaultSettings());
    EXPECT_EQ(loggedMessages(scratch), std::vector<std::string>{missing});
}

TEST(SettingsLoaderTest, StartUpRecordsThePlayerAndSetsWindSpeedTwoBeforeReadingTheFile) {
    for (const bool withFile : {false, true}) {
        SCOPED_TRACE(withFile ? "Enabled=0 in the file" : "no file");
        ScratchDirectory scratch;
        if (withFile) {
            scratch.write("Tolvane.ini", "Enabled=0\n");
        }
        // Clears the calls recorded in the previous round; otherwise the count of two below would
        // fail the second time.
        fakehook::reset();
        // 0xFFFFFFFE read as a signed 32-bit integer is -2, so the check below shows that the
        // handle keeps its bits and its sign.
        fakehook::answer(native_hash::getPlayerCharacter, fakehook::intSlots(0xFFFFFFFEu));
        // The variable is global and keeps the previous round's -2, which would hide a start-up
        // that failed to set it.
        playerCharacter = 0;
        loadSettings();

        EXPECT_EQ(playerCharacter, -2);
        const auto calls = fakehook::nativeCalls();
        // Stops the test here on a wrong count, because the next lines index both calls. Their
        // order is checked as well: first the player, then the wind.
        ASSERT_EQ(calls.size(), 2u);
        EXPECT_EQ(calls[0].hash, native_hash::getPlayerCharacter);
        EXPECT_EQ(calls[1].hash, native_hash::setWindSpeed);
        EXPECT_EQ(fakehook::floatArguments(native_hash::setWindSpeed), std::vector<float>{2.0f});

        const SettingsStore expectedSettings =
            withFile ? defaultsWith({{"Enabled", 0}}) : defaultSettings();
        const std::vector<std::string> expectedMessages =
            withFile ? std::vector<std::string>{opened, loaded} : std::vector<std::string>{missing};
        EXPECT_EQ(installedSettings(), expectedSettings);
        // "Enabled" is 1 by default, so it is on without a file and off once the file sets it to
        // 0.
        EXPECT_EQ(isSettingOn("Enabled"), !withFile);
        EXPECT_EQ(loggedMessages(scratch), expectedMessages);
    }
}
