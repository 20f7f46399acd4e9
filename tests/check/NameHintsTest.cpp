// Which names the plugin reads, and the nearest known name offered for one it does not.
#include "NameHints.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

using namespace tolvane;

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
    for (const std::string_view name : {"", "enabled", "EnableHintWind", " Enabled", "Enabled "}) {
        EXPECT_FALSE(isReadSetting(name)) << '"' << name << '"';
        EXPECT_FALSE(isStoredOnlySetting(name)) << '"' << name << '"';
    }
}

TEST(NameHintsTest, DistanceCountsByteEditsIgnoringAsciiCase) {
    struct Case {
        std::string_view first;
        std::string_view second;
        std::size_t distance;
    };
    const Case cases[] = {
        {"", "", 0},
        {"", "abc", 3},
        {"abc", "", 3},
        {"Enabled", "ENABLED", 0},
        {"EnableHintWind", "EnalbeHintWind", 2},
        {"HintDuration", "HintDurration", 1},
        {"HintDuration", "HintDuraton", 1},
        {"kitten", "sitting", 3},
        {"\xC3\x84", "\xC3\xA4", 1}, // only ASCII letters fold
    };
    for (const Case& item : cases) {
        EXPECT_EQ(nameDistance(item.first, item.second), item.distance)
            << item.first << " / " << item.second;
        EXPECT_EQ(nameDistance(item.second, item.first), item.distance)
            << item.second << " / " << item.first;
    }
}

TEST(NameHintsTest, NearestKnownNameOnlyWhenItIsALikelyMisspelling) {
    struct Case {
        std::string_view name;
        std::optional<std::string_view> nearest;
    };
    const Case cases[] = {
        {"EnableHintWind", "EnalbeHintWind"},
        {"enabled", "Enabled"},
        {"Enable", "Enabled"},
        {"HintSpeed", "HintWindSpeed"},
        {"Duration", "HintDuration"},
        {"UsePath", "UsePaths"},
        {"AutomaticTriggerInterval", "AutomaticTriggersInterval"},
        {"AllowInMission", "AllowInMissions"},
        {"Foo", std::nullopt},
        {"", std::nullopt},
        {"WindSpeedWhileHinting", std::nullopt},
    };
    for (const Case& item : cases) {
        EXPECT_EQ(nearestKnownName(item.name), item.nearest) << item.name;
    }
}
