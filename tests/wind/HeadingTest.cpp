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

namespace {

// The heading as it would be with the full-precision reciprocal of pi instead of the game's
// factor, everything else alike: what the table below tells apart.
float headingWithReciprocalOfPi(const NativeVector& from, const NativeVector& to) {
    const float dx = from.x - to.x;
    const float dy = from.y - to.y;
    const auto radians =
        static_cast<float>(std::atan2(static_cast<double>(dx), static_cast<double>(dy)));
    const float scaled = radians * -180.0f;
    const auto degrees = static_cast<float>(static_cast<double>(scaled) / 3.14159265358979323846);
    return static_cast<float>((360 - static_cast<int>(degrees)) % 360);
}

struct FactorCase {
    NativeVector from;
    float expected;    // with the game's factor, 1 / 3.14159265
    float withExactPi; // with 1 / pi: a degree apart
};

} // namespace

// The only points where the two factors truncate to different whole degrees are those whose
// scaled angle lies within a few parts in a billion below a whole degree, past which the game's
// slightly larger factor carries it: found by a search over the single-precision arctangents
// near every whole degree, each matched to a position whose arctangent it is (to at the origin).
TEST(HeadingTest, UsesTheGamesFactorWhereItAndTheReciprocalOfPiTruncateApart) {
    const FactorCase cases[] = {
        {at(624.869446f, -1000), 148, 147}, {at(3487.41382f, 1000), 74, 73},
        {at(753.554016f, 1000), 37, 36},    {at(-753.554016f, 1000), 323, 324},
        {at(-3487.41382f, 1000), 286, 287}, {at(-624.869446f, -1000), 212, 213},
    };
    for (const FactorCase& item : cases) {
        EXPECT_EQ(headingBetween(item.from, at(0, 0)), item.expected)
            << "from (" << item.from.x << ", " << item.from.y << ")";
        EXPECT_EQ(headingWithReciprocalOfPi(item.from, at(0, 0)), item.withExactPi)
            << "the table's point tells the factors apart";
    }
}
