// Texts put together at compile time: each figure written as the constant holds it.
#include "FixedText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

using tolvane::text::Decimal;
using tolvane::text::fixedText;

namespace {

// Made at compile time, as the tables that state constants make them.
constexpr auto stated = fixedText("waits ", std::uint64_t{500}, " ms, sets ", Decimal{2.0f, 1},
                                  ", within ", Decimal{3.0f}, ", steps of ", Decimal{0.5f});
// A wrong figure stops the compile here. The least number of decimals decides between "2.0", where
// one is asked, and "3", where none is.
static_assert(stated.view() == "waits 500 ms, sets 2.0, within 3, steps of 0.5");

} // namespace

TEST(FixedText, WritesWholeNumbersOfEveryRange) {
    EXPECT_EQ(fixedText(0).view(), "0");
    EXPECT_EQ(fixedText(-7).view(), "-7");
    // The magnitude of this value is one more than the signed maximum, so negating it as a signed
    // number would overflow.
    EXPECT_EQ(fixedText(std::numeric_limits<std::int64_t>::min()).view(), "-9223372036854775808");
    EXPECT_EQ(fixedText(std::numeric_limits<std::uint64_t>::max()).view(), "18446744073709551615");
}

TEST(FixedText, WritesADecimalWithTheDigitsItNeedsAndAtLeastThoseAsked) {
    struct Case {
        Decimal number;
        const char* written;
    };
    // The second number is the least count of decimals, so 0.25 with 3 is padded to "0.250". At
    // most six are written: 0.9999999 rounds to 1.000000 there and, its zeros dropped, comes out
    // as "1".
    for (const Case& c :
         {Case{{2.0, 1}, "2.0"}, Case{{2.0}, "2"}, Case{{0.5}, "0.5"}, Case{{0.25, 3}, "0.250"},
          Case{{-1.5}, "-1.5"}, Case{{100.0}, "100"}, Case{{0.0, 1}, "0.0"}, Case{{0.1}, "0.1"},
          Case{{2.675}, "2.675"}, Case{{1.0 / 3.0}, "0.333333"}, Case{{0.9999999}, "1"}}) {
        EXPECT_EQ(fixedText(c.number).view(), c.written) << c.written;
    }
}

TEST(FixedText, RefusesATextLongerThanItsCapacity) {
    EXPECT_EQ((fixedText<4>("abcd").view()), "abcd");
    // Three characters and two digits make five, one over the capacity.
    EXPECT_THROW((fixedText<4>("abc", 12)), std::length_error);
}
