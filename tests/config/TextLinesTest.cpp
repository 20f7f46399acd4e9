// File bytes into lines, by the text-mode rules every target applies alike.
#include "TextLines.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

using namespace tolvane;
using namespace std::string_view_literals;

// Each line feed before any Ctrl-Z adds one piece, so text ending in a line feed leaves a final
// empty line.
TEST(TextLinesTest, CutsAtLineFeedsDropsTheCrOfCrLfAndStopsAtCtrlZ) {
    struct Case {
        std::string_view bytes;
        std::vector<std::string> lines;
    };
    // Only the CR next to the LF goes: "a\r\r\nb" keeps one. In "a\r\x1A\n" the text ends before
    // the LF, so the CR stays. Literals are split after \x1A because a following "c" or "a" would
    // count as a hex digit.
    const Case cases[] = {
        {"", {""}},
        {"a", {"a"}},
        {"a\n", {"a", ""}},
        {"\n\n", {"", "", ""}},
        {"a\nb", {"a", "b"}},
        {"a\r\nb\r\n", {"a", "b", ""}},
        {"a\rb\n", {"a\rb", ""}},
        {"a\r", {"a\r"}},
        {"a\r\r\nb", {"a\r", "b"}},
        {"\r\n", {"", ""}},
        {"a\nb\x1A"
         "c\nd",
         {"a", "b"}},
        {"\x1A"
         "a\n",
         {""}},
        {"a\r\x1A\n", {"a\r"}},
        {"\xEF\xBB\xBF[Settings]\n", {"\xEF\xBB\xBF[Settings]", ""}},
        {"a\0b\n"sv, {std::string("a\0b", 3), ""}},
    };
    for (const Case& item : cases) {
        EXPECT_EQ(splitTextLines(item.bytes), item.lines) << ::testing::PrintToString(item.bytes);
    }
}
