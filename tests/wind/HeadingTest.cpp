// Headings: truncated whole degrees of the vector from the target to the player.
#include "Heading.h"
#include "HookPrinters.h"

#include <gtest/gtest.h>

#include <cmath>

using tolvane::headingBetween;
using tolvane::NativeVector;

namespace {

NativeVector at(float x, float y) {
    return NativeVector{x, y, 0.0f};
}

struct HeadingCase {
    NativeVector from;
    NativeVector to;
    float expected;
};

} // namespace

TEST(HeadingTest, WorkedValues) {
    const HeadingCase cases[] = {
        {at(0, 0), at(0, 0), 0},
        {at(0, 0), at(0, 10), 180},
        {at(0, 0), at(10, 0), 270},
        {at(0, 0), at(0, -10), 0},
        {at(0, 0), at(-10, 0), 90},
        {at(0, 0), at(10, 10), 225},
        {at(0, 0), at(-10, 10), 135},
        {at(0, 0), at(10, -10), 315},
        {at(0, 0), at(-10, -10), 45},
        // Between two whole degrees: 179.7135 is truncated to 179 before the wrap, giving 181.
        {at(100, 200), at(100.5f, 300), 181},
        // Just short of 149 degrees: the arctangent rounded once from double precision gives
        // 148. A single-precision atan2f one place off (glibc's is, here) would give 149.
        {at(196.968994f, -327.811401f), at(0, 0), 148},
    };
    for (const HeadingCase& item : cases) {
        EXPECT_EQ(headingBetween(item.from, item.to), item.expected)
            << "from (" << item.from.x << ", " << item.from.y << ") to (" << item.to.x << ", "
            << item.to.y << ")";
    }
}

TEST(HeadingTest, OnlyXAndYCount) {
    const NativeVector from{5, -7, 1000};
    const NativeVector to{-3, 12, -400};
    EXPECT_EQ(headingBetween(from, to), headingBetween(at(5, -7), at(-3, 12)));
}

TEST(HeadingTest, StaysWithinZeroTo359AllAround) {
    for (int degree = 0; degree < 3600; ++degree) {
        const float angle = static_cast<float>(degree) * 0.1f * 3.14159265f / 180.0f;
        const float heading = headingBetween(at(0, 0), at(std::sin(angle), std::cos(angle)));
        ASSERT_GE(heading, 0.0f) << degree;
        ASSERT_LE(heading, 359.0f) << degree;
        ASSERT_EQ(heading, static_cast<float>(static_cast<int>(heading))) << degree;
    }
}
