// Settings files no one should write, but someone will: huge, binary or with every byte value.
// Each must leave a clear outcome, keep the defaults it does not touch, and let start-up go on.
#include "LoggedMessages.h"
#include "ScratchDirectory.h"
#include "SettingsDefaults.h"
#include "SettingsLoader.h"
#include "SettingsStore.h"

#include <gtest/gtest.h>

#include <string>

using namespace tolvane;

namespace {

const std::string& opened = openedMessage;
const std::string& loaded = loadedMessage;

void loadFile(const ScratchDirectory& scratch, const std::string& bytes) {
    scratch.write("Tolvane.ini", bytes);
    loadSettingsFile("Tolvane.ini", defaultSettings());
}

} // namespace

TEST(SettingsFileFaultTest, AMillionLinesAreReadToTheLastOne) {
    ScratchDirectory scratch;
    std::string bytes;
    for (int line = 1; line <= 1'000'000; ++line) {
        bytes += "HintDuration=" + std::to_string(line) + "\r\n";
    }
    loadFile(scratch, bytes);
    EXPECT_EQ(getSetting("HintDuration"), 1'000'000);
    EXPECT_EQ(getSetting("NormalWindSpeed"), 15);
    EXPECT_EQ(loggedMessages(scratch), (std::vector<std::string>{opened, loaded}));
}

TEST(SettingsFileFaultTest, AMebibyteLineIsStoredOrLoggedWhole) {
    ScratchDirectory scratch;
    const std::string longName(1 << 20, 'N');
    const std::string longValue(1 << 20, '7');
    loadFile(scratch, longName + "=5\nHintDuration=" + longValue + "\nEnabled=0\n");

    EXPECT_EQ(installedSettings().at(longName), 5);
    EXPECT_EQ(getSetting("HintDuration"), 5); // too large: rejected, the default stays
    EXPECT_EQ(getSetting("Enabled"), 0);      // and reading went on
    const std::vector<std::string> messages = loggedMessages(scratch);
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[1],
              "cannot parse line: HintDuration=" + longValue + ", value is not a number.");
}

TEST(SettingsFileFaultTest, NulBytesArePartOfNamesAndCutALogLineShort) {
    ScratchDirectory scratch;
    using namespace std::string_literals;
    const std::string nameWithNul = "Hint\0Duration"s;
    loadFile(scratch, nameWithNul + "=9\nEnabled=0\0junk\nAllowInMissions=1\n"s);

    // The name with a NUL is another name: the hint duration keeps its default.
    EXPECT_EQ(installedSettings().at(nameWithNul), 9);
    EXPECT_EQ(getSetting("HintDuration"), 5);
    EXPECT_EQ(getSetting("Enabled"), 1);
    EXPECT_EQ(getSetting("AllowInMissions"), 1);
    // A log message is a zero-terminated text: the rejected line is logged up to its NUL.
    EXPECT_EQ(loggedMessages(scratch),
              (std::vector<std::string>{opened, "cannot parse line: Enabled=0", loaded}));
}

TEST(SettingsFileFaultTest, EveryByteValueInOrder) {
    ScratchDirectory scratch;
    std::string bytes;
    for (int value = 0; value < 256; ++value) {
        bytes += static_cast<char>(value);
    }
    loadFile(scratch, bytes);

    // Line 1 is bytes 0 to 9 (it starts with a NUL, so its message is cut at once); line 2 is
    // bytes 11 to 25, with its lone CR; byte 26, Ctrl-Z, ends the text.
    std::string secondLine;
    for (int value = 11; value < 26; ++value) {
        secondLine += static_cast<char>(value);
    }
    EXPECT_EQ(loggedMessages(scratch),
              (std::vector<std::string>{opened, "cannot parse line: ", formatMessage(secondLine),
                                        loaded}));
    EXPECT_EQ(installedSettings(), defaultSettings());
}
