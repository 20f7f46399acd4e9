// The keyboard handler keeps the latest event of each key code below 255.
#include "KeyboardHandler.h"
#include "KeyStatePrinter.h"
#include "TickCount.h"

#include <gtest/gtest.h>

using namespace tolvane;

namespace {

class KeyboardHandlerTest : public ::testing::Test {
  protected:
    // The table is global and outlives a test; without this reset an entry left by one test would
    // fail another's check that untouched entries are still default.
    void SetUp() override { KeyStateTable = {}; }
};

} // namespace

TEST_F(KeyboardHandlerTest, RecordsTheTimeAndTheLastThreeFlagsOfAnEvent) {
    const std::uint32_t before = tickCount();
    KeyboardHandler(254, 7, 0x1C, 1, -5, 6, 0x7FFFFFFF);
    const std::uint32_t after = tickCount();

    const KeyState& entry = KeyStateTable[254];
    EXPECT_GE(entry.time - before, 0u);
    // Comparing distances from the first reading keeps the check valid when the count wraps:
    // 0xFFFFFFFE and 3 are 5 apart.
    EXPECT_LE(entry.time - before, after - before);
    EXPECT_EQ(entry.isWithAlt, -5);
    EXPECT_EQ(entry.wasDownBefore, 6);
    EXPECT_EQ(entry.isUpNow, 0x7FFFFFFF);
}

TEST_F(KeyboardHandlerTest, KeyCodesFrom255AreIgnored) {
    // 255 is the first code out of range; 256 and 0x10000 would become 0 if cut to one byte.
    for (const hook::Dword key : {255u, 256u, 0x10000u, 0xFFFFFFFFu}) {
        KeyboardHandler(key, 1, 1, 1, 1, 1, 1);
    }
    for (const KeyState& entry : KeyStateTable) {
        ASSERT_EQ(entry, KeyState{});
    }
}

TEST_F(KeyboardHandlerTest, ALaterEventReplacesTheWholeEntryAndNoOther) {
    // Flags of 1 first, so that the zeros below must come from the second event.
    KeyboardHandler(65, 0, 0, 0, 1, 1, 1);
    KeyboardHandler(65, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(KeyStateTable[65].isWithAlt, 0);
    EXPECT_EQ(KeyStateTable[65].wasDownBefore, 0);
    EXPECT_EQ(KeyStateTable[65].isUpNow, 0);
    for (std::size_t key = 0; key < keyStateCount; ++key) {
        if (key != 65) {
            ASSERT_EQ(KeyStateTable[key], KeyState{}) << key;
        }
    }
}
