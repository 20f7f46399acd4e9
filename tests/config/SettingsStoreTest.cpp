// The settings store and its built-in defaults: exact, case-sensitive lookups that never insert.
#include "SettingsStore.h"
#include "SettingsDefaults.h"
#include "SettingsLookUp.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

using namespace tolvane;

// The names are the exact keys that files and lookups must use, "EnalbeHintWind" included.
// Changing a spelling here or in the defaults would make settings files that use the present one
// miss their setting.
TEST(SettingsStoreTest, DefaultsAreTheTenBuiltInSettings) {
    const SettingsStore expected{
        {"Enabled", 1},
        {"HintDuration", 5},
        {"NormalWindSpeed", 15},
        {"HintWindSpeed", 70},
        {"EnalbeHintWind", 1},
        {"AutomaticallyTriggerHints", 1},
        {"AutomaticTriggersInterval", 40},
        {"AllowInMissions", 0},
        {"UsePaths", 0},
        {"DisableWhenRadarIsVisible", 1},
    };
    EXPECT_EQ(defaultSettings(), expected);
    EXPECT_EQ(SettingsDefaults.size(), expected.size()); // no name given twice
}

// An absent name reads as -1 and counts as off. A stored -1 therefore cannot be told from a
// missing entry through getSetting, only by looking at the store itself.
TEST(SettingsStoreTest, LookupsMatchNamesExactlyAndNeverInsert) {
    SettingsStore settings = defaultSettings();
    settings[""] = 9;
    settings["Zero"] = 0;
    settings["Largest"] = std::numeric_limits<std::int32_t>::max();
    settings["MinusOne"] = -1;
    installSettingsStore(settings);

    struct Case {
        const char* name;
        std::int32_t value;
        bool on;
    };
    // The cases put the step from off to on between 0 and 1. The empty name is an ordinary key,
    // found here because it was stored above.
    const Case cases[] = {
        {"NormalWindSpeed", 15, true},
        {"Enabled", 1, true},
        {"AllowInMissions", 0, false},
        {"EnalbeHintWind", 1, true},
        {"enabled", -1, false},
        {"ENABLED", -1, false},
        {"Enabled ", -1, false},
        {" Enabled", -1, false},
        {"EnableHintWind", -1, false},
        {"EnalbeHintWinD", -1, false},
        {"", 9, true},
        {"Zero", 0, false},
        {"Largest", std::numeric_limits<std::int32_t>::max(), true},
        {"MinusOne", -1, false}, // as if absent
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(std::string{"name \""} + item.name + "\"");
        EXPECT_EQ(getSetting(item.name), item.value);
        EXPECT_EQ(isSettingOn(item.name), item.on);
    }
    // Catches a lookup that adds the names it misses, as indexing a map would.
    EXPECT_EQ(installedSettings(), settings);
}

// Assigning accepts names the defaults do not have. Installing replaces the whole store, so
// "Misspelt" is gone afterwards and "HintDuration" is back at 5.
TEST(SettingsStoreTest, AssignmentReplacesOrInsertsAndInstallingStartsAfresh) {
    installSettingsStore(defaultSettings());
    assignSetting("HintDuration", 9);
    assignSetting("Misspelt", 3);
    EXPECT_EQ(getSetting("HintDuration"), 9);
    EXPECT_EQ(getSetting("Misspelt"), 3);

    installSettingsStore(defaultSettings());
    EXPECT_EQ(installedSettings(), defaultSettings());
}

TEST(SettingsStoreTest, ToolsLookASettingUpInTheirOwnSettingsAsThePluginDoesInTheStore) {
    // One store covers the values where the two lookups could part: an absent entry, 0, a stored
    // -1 and the largest value. The empty store in the loop then makes every name absent.
    SettingsStore changed = defaultSettings();
    changed.erase("Enabled");
    changed["HintWindSpeed"] = 0;
    changed["EnalbeHintWind"] = -1;
    changed["NormalWindSpeed"] = std::numeric_limits<std::int32_t>::max();
    for (const SettingsStore& settings : {defaultSettings(), changed, SettingsStore{}}) {
        installSettingsStore(settings);
        for (const BuiltInSetting& row : settingsTable) {
            SCOPED_TRACE(row.name);
            // data() passes on a pointer without a length, so the names in settingsTable have to
            // be zero-terminated.
            EXPECT_EQ(valueIn(settings, row.setting), getSetting(row.name.data()));
            EXPECT_EQ(isOnIn(settings, row.setting), isSettingOn(row.name.data()));
        }
    }
}
