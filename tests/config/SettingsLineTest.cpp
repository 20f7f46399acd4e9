// One settings line at a time: what it does to the store and the one message it may log.
#include "SettingsLine.h"
#include "LoggedMessages.h"
#include "ScratchDirectory.h"
#include "SettingsDefaults.h"
#include "SettingsStore.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

using namespace tolvane;

namespace {

using Changes = std::vector<std::pair<std::string, std::int32_t>>;

// Forty digits overflow 64-bit integers as well as 32-bit ones, so the range check cannot rely on
// a wider type to hold the number.
const std::string fortyDigits(40, '9');

} // namespace

// Each line is parsed against newly installed defaults and the whole store is compared afterwards,
// so an entry added or changed by mistake fails the case as surely as a wrong value.
TEST(SettingsLineTest, EachLineChangesTheStoreOrLogsOneMessage) {
    struct Case {
        std::string line;
        Changes changes;
        std::vector<std::string> messages;
    };
    // The line is split at '=' and needs two pieces, the second all digits and at most 2147483647.
    // "==" gives two empty pieces and so a number message, while "=" gives a single piece and so a
    // format message. The limit is on the value, not the length: 38 zeros before 42 still read as
    // 42. Comment marks count only as the first character, and '#' is not one of them: "#Enabled"
    // becomes a name.
    const std::vector<Case> cases = {
        {"Enabled=0", {{"Enabled", 0}}, {}},
        {"HintDuration=007", {{"HintDuration", 7}}, {}},
        {"HintDuration=5=", {{"HintDuration", 5}}, {}},
        {"HintDuration=2147483647", {{"HintDuration", 2147483647}}, {}},
        {"HintDuration=" + std::string(38, '0') + "42", {{"HintDuration", 42}}, {}},
        {"=5", {{"", 5}}, {}},
        {"#Enabled=0", {{"#Enabled", 0}}, {}},
        {" Enabled=0", {{" Enabled", 0}}, {}},
        {"enabled=0", {{"enabled", 0}}, {}},
        {"EnableHintWind=0", {{"EnableHintWind", 0}}, {}},
        {"UsePaths=1", {{"UsePaths", 1}}, {}},
        {"", {}, {}},
        {"[Settings]", {}, {}},
        {"; note", {}, {}},
        {"// note", {}, {}},
        {"\\ note", {}, {}},
        {";Enabled=0", {}, {}},
        {"/Enabled=0", {}, {}},
        {"[Enabled=0", {}, {}},
        {"\\Enabled=0", {}, {}},
        {"Enabled = 0", {}, {numberMessage("Enabled = 0")}},
        {"Enabled= 0", {}, {numberMessage("Enabled= 0")}},
        {"HintDuration=-5", {}, {numberMessage("HintDuration=-5")}},
        {"HintDuration=+5", {}, {numberMessage("HintDuration=+5")}},
        {"HintDuration=5 ; note", {}, {numberMessage("HintDuration=5 ; note")}},
        {"HintDuration=5\r", {}, {numberMessage("HintDuration=5\r")}},
        {"HintDuration=\xD9\xA3", {}, {numberMessage("HintDuration=\xD9\xA3")}},
        {"==", {}, {numberMessage("==")}},
        {"HintDuration=2147483648", {}, {numberMessage("HintDuration=2147483648")}},
        {"HintDuration=" + fortyDigits, {}, {numberMessage("HintDuration=" + fortyDigits)}},
        {"HintDuration=", {}, {formatMessage("HintDuration=")}},
        {"HintDuration", {}, {formatMessage("HintDuration")}},
        {"=", {}, {formatMessage("=")}},
        {"HintDuration==5", {}, {formatMessage("HintDuration==5")}},
        {"a=b=c", {}, {formatMessage("a=b=c")}},
        {" [Settings]", {}, {formatMessage(" [Settings]")}},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(::testing::PrintToString(item.line));
        // The log comparison expects this line's messages alone, so each case needs a log of its
        // own.
        ScratchDirectory scratch;
        // Earlier cases may have changed the store, so the defaults go in again before each line.
        installSettingsStore(defaultSettings());
        parseSettingsLine(item.line);

        // Indexing replaces or adds, as an accepted line does: {"HintDuration", 7} overwrites the
        // default 5, while {"enabled", 0} adds an entry and leaves "Enabled" at 1.
        SettingsStore expected = defaultSettings();
        for (const auto& [name, value] : item.changes) {
            expected[name] = value;
        }
        EXPECT_EQ(installedSettings(), expected);
        EXPECT_EQ(loggedMessages(scratch), item.messages);
    }
}

// readSettingsLine reports the effect, name, value and log text of a line as data. The test holds
// it to the outcomes expected of parseSettingsLine for such lines, and checks that neither the
// store nor the log changes.
TEST(SettingsLineTest, ReadingALineTellsWhatParsingItDoesAndDoesNothing) {
    using Effect = SettingsLineReading::Effect;
    struct Case {
        std::string line;
        Effect effect;
        std::string name;
        std::int32_t value;
        std::string logText;
    };
    // A reading that assigns nothing has an empty name and the value 0, even when the line named a
    // setting. The explicit length 5 keeps the bytes after the NUL in "A=1\0x"; the log text must
    // then hold all five, since cutting at a NUL happens only when a message is written.
    const std::vector<Case> cases = {
        {"Enabled=0", Effect::Assigns, "Enabled", 0, ""},
        {"HintDuration=007", Effect::Assigns, "HintDuration", 7, ""},
        {"HintDuration=5=", Effect::Assigns, "HintDuration", 5, ""},
        {"=5", Effect::Assigns, "", 5, ""},
        {" Enabled=0", Effect::Assigns, " Enabled", 0, ""},
        {"", Effect::None, "", 0, ""},
        {"[Settings]", Effect::None, "", 0, ""},
        {";Enabled=0", Effect::None, "", 0, ""},
        {"Enabled = 0", Effect::RejectedNumber, "", 0, numberMessage("Enabled = 0")},
        {"HintDuration=2147483648", Effect::RejectedNumber, "", 0,
         numberMessage("HintDuration=2147483648")},
        {std::string("A=1\0x", 5), Effect::RejectedNumber, "", 0,
         numberMessage(std::string("A=1\0x", 5))},
        {"HintDuration=", Effect::RejectedFormat, "", 0, formatMessage("HintDuration=")},
        {"a=b=c", Effect::RejectedFormat, "", 0, formatMessage("a=b=c")},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(::testing::PrintToString(item.line));
        ScratchDirectory scratch;
        // This store differs from the defaults, so both a stray assignment and a reset to the
        // defaults would show up in the comparison below.
        const SettingsStore before = {{"Kept", 3}};
        installSettingsStore(before);

        const SettingsLineReading reading = readSettingsLine(item.line);

        EXPECT_EQ(reading.effect, item.effect);
        EXPECT_EQ(reading.name, item.name);
        EXPECT_EQ(reading.value, item.value);
        EXPECT_EQ(reading.logText, item.logText);
        // A reading counts as rejected exactly when it has a text to log; ignored lines such as
        // "[Settings]" have none and are not rejected.
        EXPECT_EQ(isRejected(reading), !item.logText.empty());
        EXPECT_EQ(installedSettings(), before);
        EXPECT_TRUE(loggedMessages(scratch).empty());
    }
}

// The outcome of a settings line rests on these piece counts: "HintDuration=5=" is accepted
// because its final empty piece is dropped, and "HintDuration=" is a format error because only the
// name is left.
TEST(SettingsLineTest, SplitStringDropsOnlyTheEmptyPieceAfterAFinalDelimiter) {
    struct Case {
        std::string text;
        std::vector<std::string> pieces;
    };
    // Just one empty piece is dropped, and only at the end: "==" keeps two of its three, and
    // "a==b" keeps the empty one in the middle.
    const Case cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a=1", {"a", "1"}},
        {"=5", {"", "5"}},
        {"=", {""}},
        {"==", {"", ""}},
        {"a==b", {"a", "", "b"}},
        {"HintDuration=5=", {"HintDuration", "5"}},
        {"HintDuration=", {"HintDuration"}},
        {"a=b=c", {"a", "b", "c"}},
    };
    for (const Case& item : cases) {
        EXPECT_EQ(splitString(item.text, '='), item.pieces) << '"' << item.text << '"';
    }
}

TEST(SettingsLineTest, IsAllDigitsWantsOneOrMoreAsciiDigitsOnly) {
    struct Case {
        std::string text;
        bool digits;
    };
    // '/' and ':' are the ASCII neighbours of '0' and '9' and catch a range check that is off by
    // one. Bytes above 0x7F are negative where char is signed, and must be refused there too. The
    // empty text is refused, so a setting without a value cannot pass as 0.
    const Case cases[] = {
        {"0", true},   {"0123456789", true}, {"007", true},       {"", false},    {" 5", false},
        {"5 ", false}, {"-5", false},        {"+5", false},       {"5a", false},  {"/", false},
        {":", false},  {"\xB5", false},      {"\xD9\xA3", false}, {"1.5", false},
    };
    for (const Case& item : cases) {
        EXPECT_EQ(isAllDigits(item.text), item.digits) << '"' << item.text << '"';
    }
}
