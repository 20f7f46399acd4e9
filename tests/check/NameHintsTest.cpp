// Which names the plugin reads, and the nearest known name offered for one it does not.
#include "NameHints.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string_view>

using namespace tolvane;
using namespace tolvane::check;

// Each name is put to both predicates, so a name that changes group, or that both would claim,
// fails here.
TEST(NameHintsTest, EightBuiltInNamesAreReadAndTwoAreStoredOnly) {
    for (const std::string_view name :
         {"Enabled", "HintDuration", "NormalWindSpeed", "HintWindSpeed", "EnalbeHintWind",
          "AutomaticTriggersInterval", "AllowInMissions", "DisableWhenRadarIsVisible"}) {
        EXPECT_TRUE(isReadSetting(name)) << name;
        EXPECT_FALSE(isStoredOnlySetting(name)) << name;
    }
    for (const std::string_view name : {"AutomaticallyTriggerHints", "UsePaths"}) {
        EXPECT_FALSE(isReadSetting(name)) << name;
        EXPECT_TRUE(isStoredOnlySetting(name)) << name;
    }
    // The lookup is exact: another case or a blank at either end makes a name unknown.
    // "EnableHintWind" is unknown too, because the known name is spelt "EnalbeHintWind".
    for (const std::string_view name : {"", "enabled", "EnableHintWind", " Enabled", "Enabled "}) {
        EXPECT_FALSE(isReadSetting(name)) << '"' << name << '"';
        EXPECT_FALSE(isStoredOnlySetting(name)) << '"' << name << '"';
    }
}

TEST(NameHintsTest, DistanceCountsByteEditsAndSwapsIgnoringAsciiCase) {
    struct Case {
        std::string_view first;
        std::string_view second;
        std::size_t distance;
    };
    // "abc" to "ca" costs 3: dropping b and then swapping a and c would take 2, but that swaps
    // letters that were not neighbours at the start. The last row holds two-byte letters whose
    // first bytes agree, so one byte is replaced and the distance is 1.
    const Case cases[] = {
        {"", "", 0},
        {"", "abc", 3},
        {"abc", "", 3},
        {"Enabled", "ENABLED", 0},
        {"EnableHintWind", "EnalbeHintWind", 1}, // two letters swapped
        {"ab", "ba", 1},
        {"abc", "ca", 3}, // a swap is of neighbours, and not edited again
        {"HintDuration", "HitnDuratoin", 2},
        {"HintDuration", "HintDurration", 1},
        {"HintDuration", "HintDuraton", 1},
        {"kitten", "sitting", 3},
        {"\xC3\x84", "\xC3\xA4", 1}, // only ASCII letters fold
    };
    // Both orders are measured, as the distance must not depend on which name comes first.
    for (const Case& item : cases) {
        EXPECT_EQ(nameDistance(item.first, item.second), item.distance)
            << item.first << " / " << item.second;
        EXPECT_EQ(nameDistance(item.second, item.first), item.distance)
            << item.second << " / " << item.first;
    }
}

// The bounded search must agree with the whole table wherever the distance is within the
// bound, and say "over" exactly where it is not: a wrong band edge or an early stop that comes
// too soon shows on names of every length near the known ones.
TEST(NameHintsTest, DistanceWithinABoundAgreesWithTheWholeTable) {
    const std::string_view names[] = {"",
                                      "a",
                                      "ab",
                                      "ba",
                                      "abc",
                                      "ca",
                                      "Enabled",
                                      "ENABLED",
                                      "Enable",
                                      "Enabld",
                                      "nEabled",
                                      "EnabledX",
                                      "XEnabled",
                                      "Enbaled",
                                      "HintDuration",
                                      "HitnDuratoin",
                                      "HintDurration",
                                      "HintDuraton",
                                      "DurationHint",
                                      "kitten",
                                      "sitting",
                                      "UsePaths",
                                      "UsePath",
                                      "sUePaths",
                                      "AllowInMissions",
                                      "AllowInMission",
                                      "AlowInMisions",
                                      "EnalbeHintWind",
                                      "EnableHintWind",
                                      "EnableWindHint"};
    for (const std::string_view first : names) {
        for (const std::string_view second : names) {
            const std::size_t whole = nameDistance(first, second);
            for (std::size_t bound = 0; bound <= 4; ++bound) {
                EXPECT_EQ(nameDistanceWithin(first, second, bound), std::min(whole, bound + 1))
                    << first << " / " << second << " within " << bound;
            }
        }
    }
}

// "HnitWidnSpeed" holds two swaps and is still matched, at the limit for a long name. "Enab" lacks
// three letters of "Enabled" and "HintSpeed" lacks four of "HintWindSpeed", so neither gets a
// suggestion. The empty name gets none either.
TEST(NameHintsTest, NearestKnownNameOnlyWhenItIsALikelyMisspelling) {
    struct Case {
        std::string_view name;
        std::optional<std::string_view> nearest;
    };
    // Close: a difference of case, one or two edits or swaps, fewer for short names. Far: names
    // that share little but their length, as real files of other programs have them.
    const Case cases[] = {
        {"EnableHintWind", "EnalbeHintWind"},
        {"enabled", "Enabled"},
        {"ENABLED", "Enabled"},
        {"Enable", "Enabled"},
        {"Enabld", "Enabled"},
        {"UsePath", "UsePaths"},
        {"AutomaticTriggerInterval", "AutomaticTriggersInterval"},
        {"AllowInMission", "AllowInMissions"},
        {"HintDuraiton", "HintDuration"},
        {"HintDurations", "HintDuration"},
        {"NormalWindSpeeed", "NormalWindSpeed"},
        {"HnitWidnSpeed", "HintWindSpeed"},
        {"RenameDX", std::nullopt},
        {"RenameDY", std::nullopt},
        {"Savepath", std::nullopt},
        {"UseTrash", std::nullopt},
        {"HintSpeed", std::nullopt},
        {"Duration", std::nullopt},
        {"Enab", std::nullopt},
        {"Foo", std::nullopt},
        {"", std::nullopt},
        {"WindSpeedWhileHinting", std::nullopt},
    };
    for (const Case& item : cases) {
        EXPECT_EQ(nearestKnownName(item.name), item.nearest) << item.name;
    }
}

// The lengths stand on both sides of each step: 3 and 4 letters, where the first edit is allowed,
// and 6 and 7, where the second is. At a distance of 0 only a difference of ASCII case is left.
TEST(NameHintsTest, AllowedDistanceGrowsWithTheName) {
    EXPECT_EQ(allowedDistance(""), 0u);
    EXPECT_EQ(allowedDistance("Abc"), 0u);
    EXPECT_EQ(allowedDistance("Abcd"), 1u);
    EXPECT_EQ(allowedDistance("Abcdef"), 1u);
    EXPECT_EQ(allowedDistance("Abcdefg"), 2u);
}
