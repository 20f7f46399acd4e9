// Numbers, counts and lists as text: the bytes every file and report of the tools is made of.
#include "TextFormat.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <string_view>
#include <vector>

using namespace tolvane::text;

namespace {

// One number, the count of decimals asked and the exact bytes wanted back.
struct FixedCase {
    double value;
    int decimals;
    const char* expected;
};

class FixedText : public ::testing::TestWithParam<FixedCase> {};

TEST_P(FixedText, WritesExactlyTheDecimalsAskedWithAPoint) {
    EXPECT_EQ(fixed(GetParam().value, GetParam().decimals), GetParam().expected);
}

// 0.125, 0.375 and -1.25 are exact in binary, so they are true ties and go to the even digit:
// 0.12, 0.38 and -1.2. A negative value that rounds to nothing loses its sign, as -0.0004 does at
// three decimals. 2147483647 and 8388609.5 need more digits than a float holds, so a detour
// through float would change them.
INSTANTIATE_TEST_SUITE_P(Values, FixedText,
                         ::testing::Values(FixedCase{0.0, 3, "0.000"}, FixedCase{2.5, 3, "2.500"},
                                           FixedCase{224.94999, 1, "224.9"},
                                           FixedCase{0.125, 2, "0.12"}, FixedCase{0.375, 2, "0.38"},
                                           FixedCase{-1.25, 1, "-1.2"},
                                           FixedCase{-0.0004, 3, "0.000"},
                                           FixedCase{-0.0, 1, "0.0"}, FixedCase{-0.4, 0, "0"},
                                           FixedCase{2147483647.0, 0, "2147483647"},
                                           FixedCase{8388609.5, 3, "8388609.500"},
                                           FixedCase{1e20, 1, "100000000000000000000.0"}));

// The largest double has 309 digits before the point: none may be cut off.
TEST(FixedTextLimits, WritesTheLargestDoubleWhole) {
    const std::string text = fixed(std::numeric_limits<double>::max(), 0);
    EXPECT_EQ(text.size(), 309u);
    EXPECT_TRUE(text.starts_with("17976931348623157")) << text;
}

// The figure of `fixed`, only shorter: never rounded otherwise, never a lone point or sign.
TEST(TrimmedText, DropsTrailingZerosOfTheFixedFigureOnly) {
    EXPECT_EQ(trimmed(64.5, 3), "64.5");
    EXPECT_EQ(trimmed(70.0, 3), "70");
    EXPECT_EQ(trimmed(4.375, 3), "4.375");
    // Rounding comes first: three decimals give 69.870, and only then does the zero go.
    EXPECT_EQ(trimmed(69.8700027, 3), "69.87");
    // Without a point the zeros belong to the number itself, and dropping them would turn 100 into
    // 1.
    EXPECT_EQ(trimmed(100.0, 0), "100");
    // The figure is 0.000 without a sign before trimming, so no "-0" is left over.
    EXPECT_EQ(trimmed(-0.0001, 3), "0");
    EXPECT_EQ(trimmed(8388609.5, 3), "8388609.5");
}

TEST(SignificantText, WritesAsPrintfsGeneralFormat) {
    EXPECT_EQ(significant(70.0, 9), "70");
    EXPECT_EQ(significant(14.5, 9), "14.5");
    EXPECT_EQ(significant(8388608.5, 9), "8388608.5");
    // The float nearest 0.1 widens to about 0.10000000149, and nine digits are enough to show the
    // difference. Nine digits tell any two floats apart.
    EXPECT_EQ(significant(0.1f, 9), "0.100000001");
    // Ten digits before the point are more than the nine asked, so the general format turns to an
    // exponent and rounds the last digit up.
    EXPECT_EQ(significant(2147483647.0, 9), "2.14748365e+09");
    // The sign of a zero is kept here, unlike in `fixed`.
    EXPECT_EQ(significant(-0.0, 9), "-0");
    EXPECT_EQ(significant(1e20, 9), "1e+20");
}

TEST(SecondsText, WritesMillisecondsAsSecondsWithThreeDecimals) {
    EXPECT_EQ(seconds(0), "0.000");
    EXPECT_EQ(seconds(12345), "12.345");
    // The remainder is padded to three digits; unpadded, 5 ms would read as half a second.
    EXPECT_EQ(seconds(5), "0.005");
    EXPECT_EQ(seconds(28'800'000), "28800.000");
}

TEST(CountedText, MakesTheNounPluralUnlessTheCountIsOne) {
    EXPECT_EQ(counted(0, "hint"), "0 hints");
    EXPECT_EQ(counted(1, "hint"), "1 hint");
    // The ending goes on the end of the whole phrase, so the noun has to stand last.
    EXPECT_EQ(counted(2, "rejected line"), "2 rejected lines");
}

TEST(JoinedText, PutsTheSeparatorBetweenEachTwoParts) {
    EXPECT_EQ(joined(std::vector<std::string>{}, "; "), "");
    EXPECT_EQ(joined(std::vector<std::string>{"a"}, "; "), "a");
    // An empty part still counts as a part and keeps the separators on both its sides.
    EXPECT_EQ(joined(std::vector<std::string>{"a", "", "c"}, ", "), "a, , c");
}

TEST(ListedText, ListsAsASentenceDoes) {
    EXPECT_EQ(listed(std::vector<std::string>{}), "");
    EXPECT_EQ(listed(std::vector<std::string>{"a"}), "a");
    EXPECT_EQ(listed(std::vector<std::string>{"a", "b"}), "a and b");
    // Commas part the earlier items, and "and" alone stands before the last.
    EXPECT_EQ(listed(std::vector<std::string>{"a", "b", "c"}), "a, b and c");
}

TEST(FilledText, PutsEachFieldWhereItsNameStandsInAnyOrder) {
    // The same two fields serve each pattern, so the results differ by the pattern alone.
    const auto fill = [](std::string_view pattern) {
        return filled(pattern, {{"line", "5"}, {"name", "Enabled"}});
    };
    EXPECT_EQ(fill("\"{name}\" is set again on line {line}"), "\"Enabled\" is set again on line 5");
    EXPECT_EQ(fill("Zeile {line}: \"{name}\" ({name})"), "Zeile 5: \"Enabled\" (Enabled)");
    // A name that is not among the fields and a brace that is never closed are copied as they
    // stand.
    EXPECT_EQ(fill("{unknown} stays, {line"), "{unknown} stays, {line");
    // Only "{line}" is replaced: the empty name before it and the spare brace after it stay.
    EXPECT_EQ(fill("{}{line}}"), "{}5}");
    EXPECT_EQ(fill(""), "");
    // A value that itself looks like a field comes out as it was given.
    EXPECT_EQ(filled("{count} строки", {{"count", "{line}"}}), "{line} строки");
}

TEST(LowerAscii, LowersOnlyTheAsciiCapitals) {
    EXPECT_EQ(lowerAscii('A'), 'a');
    EXPECT_EQ(lowerAscii('Z'), 'z');
    EXPECT_EQ(lowerAscii('a'), 'a');
    // '@' and '[' are the direct neighbours of 'A' and 'Z', so a range one too wide on either side
    // shows here.
    EXPECT_EQ(lowerAscii('@'), '@');
    EXPECT_EQ(lowerAscii('['), '[');
    EXPECT_EQ(lowerAscii(static_cast<char>(0xC4)), static_cast<char>(0xC4)); // a byte of UTF-8
}

} // namespace

namespace {

// The name becomes part of the test's name, so it must be unique and hold only ASCII letters,
// digits and underscores. The width covers the indent as well as the text.
struct WrapCase {
    const char* name;
    const char* indent;
    const char* text;
    std::size_t width;
    const char* expected;
};

class WrappedText : public ::testing::TestWithParam<WrapCase> {};

// Widths count characters: a line of Cyrillic or Polish takes twice its characters in bytes (or
// more), and a byte count would break it at half the width.
TEST_P(WrappedText, BreaksAtBlanksCountingCharacters) {
    const WrapCase& wrap = GetParam();
    EXPECT_EQ(wrappedText(wrap.indent, wrap.text, wrap.width), wrap.expected);
}

// A line may fill the width exactly: "- one two" has 9 characters of 9. In the first case "three
// four" would take 10, so "four" gets a line of its own. In the last, "Всего" and the grouped
// number would take 5 + 1 + 5 = 11 of 10, so the number moves down whole.
INSTANTIATE_TEST_SUITE_P(
    Texts, WrappedText,
    ::testing::Values(
        WrapCase{"ascii", "", "one two three four", 9, "one two\nthree\nfour"},
        WrapCase{"ascii_indent", "- ", "one two three", 9, "- one two\n  three"},
        // 19 characters, 36 bytes: fits in 20.
        WrapCase{"cyrillic_fits", "", "Строка файла плохая", 20, "Строка файла плохая"},
        WrapCase{"cyrillic_breaks", "", "Строка файла плохая", 18, "Строка файла\nплохая"},
        // "Źle" is 3 characters, "zażółć" 6: 3 + 1 + 6 + 1 + 4 = 15.
        WrapCase{"polish_fits", "", "Źle zażółć jaźń", 15, "Źle zażółć jaźń"},
        WrapCase{"polish_breaks", "", "Źle zażółć jaźń", 14, "Źle zażółć\njaźń"},
        // The indent counts by its characters too, and the next lines get as many blanks.
        WrapCase{"cyrillic_indent", "– ", "одна две три", 10, "– одна две\n  три"},
        // No break inside a number grouped with no-break spaces.
        WrapCase{"no_break_space", "", "Всего 1\u00A0480 строк", 10, "Всего\n1\u00A0480\nстрок"}),
    [](const ::testing::TestParamInfo<WrapCase>& info) { return std::string(info.param.name); });

TEST(CharacterCount, CountsCodePointsNotBytes) {
    EXPECT_EQ(characterCount(""), 0u);
    EXPECT_EQ(characterCount("line"), 4u);
    EXPECT_EQ(characterCount("строка"), 6u);
    EXPECT_EQ(characterCount("źdźbło"), 6u);
    // The narrow no-break space is one character but three bytes in UTF-8: 5 characters in 7
    // bytes.
    EXPECT_EQ(characterCount("1\u202F480"), 5u);
}

} // namespace
