// What changed between two texts, and the unified diff that shows it: the same bytes GNU
// `diff -u --label Tolvane.ini --label "Tolvane.ini (repaired)"` prints for each case below.
#include "UnifiedDiff.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <random>
#include <string>
#include <vector>

using namespace tolvane::text;

namespace {

struct DiffCase {
    // Names must still differ once their blanks have become underscores, because GoogleTest
    // refuses two tests of one name in a suite.
    const char* name;
    // The texts are compared as bytes, so line ends are written out in them: a CR before the LF is
    // part of the line.
    std::string oldText;
    std::string newText;
    std::string expected; // as GNU diff -u prints it
};

// Each expected text is what GNU diffutils 3.8 printed for the two texts.
const DiffCase diffCases[] = {
    {"equal texts",
     "a\n"
     "b\n",
     "a\n"
     "b\n",
     ""},
    {"both empty", "", "", ""},
    {"lines added to an empty text", "",
     "a\n"
     "b\n",
     "--- Tolvane.ini\n"
     "+++ Tolvane.ini (repaired)\n"
     "@@ -0,0 +1,2 @@\n"
     "+a\n"
     "+b\n"},
    {"every line removed", "a\n", "",
     "--- Tolvane.ini\n"
     "+++ Tolvane.ini (repaired)\n"
     "@@ -1 +0,0 @@\n"
     "-a\n"},
    {"one line changed in the middle",
     "line 1\n"
     "line 2\n"
     "line 3\n"
     "line 4\n"
     "line 5\n"
     "line 6\n"
     "line 7\n"
     "line 8\n"
     "line 9\n"
     "line 10\n",
     "line 1\n"
     "line 2\n"
     "line 3\n"
     "line 4\n"
     "line five\n"
     "line 6\n"
     "line 7\n"
     "line 8\n"
     "line 9\n"
     "line 10\n",
     "--- Tolvane.ini\n"
     "+++ Tolvane.ini (repaired)\n"
     "@@ -2,7 +2,7 @@\n"
     " line 2\n"
     " line 3\n"
     " line 4\n"
     "-line 5\n"
     "+line five\n"
     " line 6\n"
     " line 7\n"
     " line 8\n"},
    {"the first line changed",
     "line 1\n"
     "line 2\n"
     "line 3\n"
     "line 4\n"
     "line 5\n"
     "line 6\n"
     "line 7\n"
     "line 8\n"
     "line 9\n"
     "line 10\n",
     "line one\n"
     "line 2\n"
     "line 3\n"
     "line 4\n"
     "line 5\n"
     "line 6\n"
     "line 7\n"
     "line 8\n"
     "line 9\n"
     "line 10\n",
     "--- Tolvane.ini\n"
     "+++ Tolvane.ini (repaired)\n"
     "@@ -1,4 +1,4 @@\n"
     "-line 1\n"
     "+line one\n"
     " line 2\n"
     " line 3\n"
     " line 4\n"},
    {"the last line changed",
     "line 1\n"
     "line 2\n"
     "line 3\n"
     "line 4\n"
     "line 5\n"
     "line 6\n"
     "line 7\n"
     "line 8\n"
     "line 9\n"
     "line 10\n",
     "line 1\n"
     "line 2\n"
     "line 3\n"
     "line 4\n"
     "line 5\n"
     "line 6\n"
     "line 7\n"
     "line 8\n"
     "line 9\n"
     "line ten\n",
     "--- Tolvane.ini\n"
     "+++ Tolvane.ini (repaired)\n"
     "@@ -7,4 +7,4 @@\n"
     " line 7\n"
     " line 8\n"
     " line 9\n"
     "-line 10\n"
     "+line ten\n"},
    {"a line added at the end",
     "a\n"
     "b\n",
     "a\n"
     "b\n"
     "c\n",
     "--- Tolvane.ini\n"
     "+++ Tolvane.ini (repaired)\n"
     "@@ -1,2 +1,3 @@\n"
     " a\n"
     " b\n"
     "+c\n"},
    {"a line removed at the start",
     "a\n"
     "b\n"
     "c\n"
     "d\n"
     "e\n",
     "b\n"
     "c\n"
     "d\n"
     "e\n",
     "--- Tolvane.ini\n"
     "+++ Tolvane.ini (repaired)\n"
     "@@ -1,4 +1,3 @@\n"
     "-a\n"
     " b\n"
     " c\n"
     " d\n"},
    {"changes six lines apart share a hunk",
     "L1\n"
     "L2\n"
     "L3\n"
     "L4\n"
     "L5\n"
     "L6\n"
     "L7\n"
     "L8\n"
     "L9\n"
     "L10\n"
     "L11\n"
     "L12\n"
     "L13\n"
     "L14\n"
     "L15\n"
     "L16\n"
     "L17\n"
     "L18\n"
     "L19\n"
     "L20\n",
     "L1\n"
     "L2\n"
     "X3\n"
     "L4\n"
     "L5\n"
     "L6\n"
     "L7\n"
     "L8\n"
     "L9\n"
     "X10\n"
     "L11\n"
     "L12\n"
     "L13\n"
     "L14\n"
     "L15\n"
     "L16\n"
     "L17\n"
     "L18\n"
     "L19\n"
     "L20\n",
     "--- Tolvane.ini\n"
     "+++ Tolvane.ini (repaired)\n"
     "@@ -1,13 +1,13 @@\n"
     " L1\n"
     " L2\n"
     "-L3\n"
     "+X3\n"
     " L4\n"
     " L5\n"
     " L6\n"
     " L7\n"
     " L8\n"
     " L9\n"
     "-L10\n"
     "+X10\n"
     " L11\n"
     " L12\n"
     " L13\n"},
    {"changes seven lines apart make two hunks",
     "L1\n"
     "L2\n"
     "L3\n"
     "L4\n"
     "L5\n"
     "L6\n"
     "L7\n"
     "L8\n"
     "L9\n"
     "L10\n"
     "L11\n"
     "L12\n"
     "L13\n"
     "L14\n"
     "L15\n"
     "L16\n"
     "L17\n"
     "L18\n"
     "L19\n"
     "L20\n",
     "L1\n"
     "L2\n"
     "X3\n"
     "L4\n"
     "L5\n"
     "L6\n"
     "L7\n"
     "L8\n"
     "L9\n"
     "L10\n"
     "X11\n"
     "L12\n"
     "L13\n"
     "L14\n"
     "L15\n"
     "L16\n"
     "L17\n"
     "L18\n"
     "L19\n"
     "L20\n",
     "--- Tolvane.ini\n"
     "+++ Tolvane.ini (repaired)\n"
     "@@ -1,6 +1,6 @@\n"
     " L1\n"
     " L2\n"
     "-L3\n"
     "+X3\n"
     " L4\n"
     " L5\n"
     " L6\n"
     "@@ -8,7 +8,7 @@\n"
     " L8\n"
     " L9\n"
     " L10\n"
     "-L11\n"
     "+X11\n"
     " L12\n"
     " L13\n"
     " L14\n"},
    {"the old text lacks its last LF",
     "a\n"
     "b",
     "a\n"
     "b\n",
     "--- Tolvane.ini\n"
     "+++ Tolvane.ini (repaired)\n"
     "@@ -1,2 +1,2 @@\n"
     " a\n"
     "-b\n"
     "\\ No newline at end of file\n"
     "+b\n"},
    {"the new text lacks its last LF",
     "a\n"
     "b\n",
     "a\n"
     "c",
     "--- Tolvane.ini\n"
     "+++ Tolvane.ini (repaired)\n"
     "@@ -1,2 +1,2 @@\n"
     " a\n"
     "-b\n"
     "+c\n"
     "\\ No newline at end of file\n"},
    {"an unchanged last line without LF as context",
     "a\n"
     "b\n"
     "c",
     "A\n"
     "b\n"
     "c",
     "--- Tolvane.ini\n"
     "+++ Tolvane.ini (repaired)\n"
     "@@ -1,3 +1,3 @@\n"
     "-a\n"
     "+A\n"
     " b\n"
     " c\n"
     "\\ No newline at end of file\n"},
    {"both last lines without LF and changed",
     "a\n"
     "b",
     "a\n"
     "c",
     "--- Tolvane.ini\n"
     "+++ Tolvane.ini (repaired)\n"
     "@@ -1,2 +1,2 @@\n"
     " a\n"
     "-b\n"
     "\\ No newline at end of file\n"
     "+c\n"
     "\\ No newline at end of file\n"},
    {"CR LF lines keep their CR",
     "A=1\r\n"
     "B=2\r\n"
     "C=3\r\n",
     "A=1\r\n"
     "B=20\r\n"
     "C=3\r\n",
     "--- Tolvane.ini\n"
     "+++ Tolvane.ini (repaired)\n"
     "@@ -1,3 +1,3 @@\n"
     " A=1\r\n"
     "-B=2\r\n"
     "+B=20\r\n"
     " C=3\r\n"},
    {"a line end changed from CR LF to LF",
     "a\r\n"
     "b\r\n",
     "a\n"
     "b\r\n",
     "--- Tolvane.ini\n"
     "+++ Tolvane.ini (repaired)\n"
     "@@ -1,2 +1,2 @@\n"
     "-a\r\n"
     "+a\n"
     " b\r\n"},
    {"lone CRs do not end lines",
     "a=1\r"
     "b=2\r"
     "c=3\r",
     "a=1\r\n"
     "b=2\r\n"
     "c=3\r\n",
     "--- Tolvane.ini\n"
     "+++ Tolvane.ini (repaired)\n"
     "@@ -1 +1,3 @@\n"
     "-a=1\r"
     "b=2\r"
     "c=3\r\n"
     "\\ No newline at end of file\n"
     "+a=1\r\n"
     "+b=2\r\n"
     "+c=3\r\n"},
    {"a removed line among equal ones",
     "a\n"
     "b\n"
     "b\n"
     "b\n"
     "c\n",
     "a\n"
     "b\n"
     "b\n"
     "c\n",
     "--- Tolvane.ini\n"
     "+++ Tolvane.ini (repaired)\n"
     "@@ -1,5 +1,4 @@\n"
     " a\n"
     " b\n"
     " b\n"
     "-b\n"
     " c\n"},
    {"an added line among equal blank lines",
     "x\n"
     "\n"
     "\n"
     "\n"
     "y\n",
     "x\n"
     "\n"
     "\n"
     "\n"
     "\n"
     "y\n",
     "--- Tolvane.ini\n"
     "+++ Tolvane.ini (repaired)\n"
     "@@ -2,4 +2,5 @@\n"
     " \n"
     " \n"
     " \n"
     "+\n"
     " y\n"},
    {"no line in common",
     "a\n"
     "b\n"
     "c\n",
     "x\n"
     "y\n",
     "--- Tolvane.ini\n"
     "+++ Tolvane.ini (repaired)\n"
     "@@ -1,3 +1,2 @@\n"
     "-a\n"
     "-b\n"
     "-c\n"
     "+x\n"
     "+y\n"},
    {"a comment moved above its value",
     "; Tolvane settings\n"
     "EnableHintWind = 1   ; on\n"
     "HintWindSpeed=70\n"
     "\n"
     "# old comment\n"
     "hint wind speed=5\n"
     "HintDuration=5\n",
     "; Tolvane settings\n"
     "; on\n"
     "EnableHintWind=1\n"
     "HintWindSpeed=70\n"
     "\n"
     "; old comment\n"
     "HintWindSpeed=5\n"
     "HintDuration=5\n",
     "--- Tolvane.ini\n"
     "+++ Tolvane.ini (repaired)\n"
     "@@ -1,7 +1,8 @@\n"
     " ; Tolvane settings\n"
     "-EnableHintWind = 1   ; on\n"
     "+; on\n"
     "+EnableHintWind=1\n"
     " HintWindSpeed=70\n"
     " \n"
     "-# old comment\n"
     "-hint wind speed=5\n"
     "+; old comment\n"
     "+HintWindSpeed=5\n"
     " HintDuration=5\n"},
    {"text in UTF-8 kept as bytes",
     "; caf\xC3\xA9"
     "\n"
     "A=1\n",
     "; caf\xC3\xA9"
     "\n"
     "A=2\n",
     "--- Tolvane.ini\n"
     "+++ Tolvane.ini (repaired)\n"
     "@@ -1,2 +1,2 @@\n"
     " ; caf\xC3\xA9"
     "\n"
     "-A=1\n"
     "+A=2\n"},
    {"a line inserted between repeated lines",
     "k=1\n"
     "\n"
     "k=1\n"
     "\n"
     "k=1\n",
     "k=1\n"
     "\n"
     "k=1\n"
     "new\n"
     "\n"
     "k=1\n",
     "--- Tolvane.ini\n"
     "+++ Tolvane.ini (repaired)\n"
     "@@ -1,5 +1,6 @@\n"
     " k=1\n"
     " \n"
     " k=1\n"
     "+new\n"
     " \n"
     " k=1\n"},
};

class UnifiedDiffOfCase : public ::testing::TestWithParam<DiffCase> {};

TEST_P(UnifiedDiffOfCase, IsWhatGnuDiffPrints) {
    const DiffCase& test = GetParam();
    // Both labels go into the header as they are, with no time after them. Equal texts must give
    // an empty result, without even the header.
    EXPECT_EQ(unifiedDiff(test.oldText, test.newText, "Tolvane.ini", "Tolvane.ini (repaired)"),
              test.expected);
}

// GoogleTest allows only letters, digits and underscores in a parameter's name, so the case name
// is rewritten: "both empty" becomes "both_empty".
INSTANTIATE_TEST_SUITE_P(Cases, UnifiedDiffOfCase, ::testing::ValuesIn(diffCases),
                         [](const ::testing::TestParamInfo<DiffCase>& info) {
                             std::string name;
                             for (const char c : std::string(info.param.name)) {
                                 // isalnum is undefined for negative values other than EOF, and a
                                 // plain char may be negative, hence the cast.
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             }
                             return name;
                         });

TEST(TextLines, CutsAfterEachLfAndKeepsALastLineWithoutOne) {
    // An empty text has no lines at all, not one empty line; the diff of an empty text relies on
    // this for its "-0,0".
    EXPECT_EQ(textLines(""), std::vector<std::string_view>{});
    EXPECT_EQ(textLines("\n"), std::vector<std::string_view>{"\n"});
    // The lone CR stays inside its line, and the last line comes without an LF. The extra
    // parentheses keep the macro from splitting its arguments at the commas inside the braces.
    EXPECT_EQ(textLines("a\r\nb\rc"), (std::vector<std::string_view>{"a\r\n", "b\rc"}));
    EXPECT_EQ(textLines("a\n\nb\n"), (std::vector<std::string_view>{"a\n", "\n", "b\n"}));
}

// The four numbers are the old start and count, then the new start and count. Starts count from
// zero here, while the hunk headers of the diff count from one.
TEST(LineChanges, CountLinesFromZeroInEachText) {
    EXPECT_EQ(lineChanges("a\nb\nc\n", "a\nB\nc\n"), (std::vector<LineChange>{{1, 1, 1, 1}}));
    EXPECT_EQ(lineChanges("a\nc\n", "x\na\nb\nc\n"),
              (std::vector<LineChange>{{0, 0, 0, 1}, {1, 0, 2, 1}}));
    EXPECT_EQ(lineChanges("a\nb\n", "a\nb\n"), std::vector<LineChange>{});
}

// The longest run of lines both texts keep, in order, by the textbook table: slow, but plainly
// right, to hold the fast search to.
std::size_t longestCommon(const std::vector<std::string_view>& a,
                          const std::vector<std::string_view>& b) {
    // table[i][j] is the length of the longest common run of a from line i and b from line j, gaps
    // allowed. The extra row and column stay zero and stand for a text that has ended, so the
    // loops need no test for the edge.
    std::vector<std::vector<std::size_t>> table(a.size() + 1,
                                                std::vector<std::size_t>(b.size() + 1, 0));
    // Each cell reads the cells one further on in either text, so the table is filled from the
    // end. The condition compares before it decrements, which lets an unsigned index reach 0 and
    // stop there.
    for (std::size_t i = a.size(); i-- > 0;) {
        for (std::size_t j = b.size(); j-- > 0;) {
            // Equal lines are kept and extend the run of both remainders; otherwise one of the two
            // lines is given up, whichever leaves the longer run.
            table[i][j] =
                a[i] == b[j] ? table[i + 1][j + 1] + 1 : std::max(table[i + 1][j], table[i][j + 1]);
        }
    }
    return table[0][0];
}

// A text of up to `most` lines drawn from a few, so that equal lines abound and many shortest
// ways tie; sometimes with a CR before the LF, sometimes without a last LF.
std::string drawnText(std::mt19937& draw, std::size_t most) {
    // Each entry ends with an LF, which the removal of the last character below depends on. "a\n"
    // and "a\r\n" are different lines.
    static const char* const lines[] = {"a\n", "b\n", "c\n", "\n", "a\r\n", "; x\n"};
    std::string text;
    // The count runs from 0 to most inclusive, so empty texts are drawn as well.
    const std::size_t count = draw() % (most + 1);
    for (std::size_t k = 0; k < count; ++k) {
        text += lines[draw() % std::size(lines)];
    }
    // About one text in five loses its last LF. A text that ended in a blank line then still ends
    // with the LF of the line before, and a lone "\n" becomes empty.
    if (!text.empty() && draw() % 5 == 0) {
        text.pop_back();
    }
    return text;
}

// On many drawn pairs of texts: the changes turn the old text into the new one, keep every
// other line in order, and remove and add as few lines as can be.
TEST(LineChanges, AreTheFewestThatTurnTheOldTextIntoTheNew) {
    // A fixed seed makes a failing round repeatable. The generator's numbers are laid down by the
    // standard and are used directly, since the results of the library's distributions may differ
    // between implementations.
    std::mt19937 draw(20240611);
    for (int round = 0; round < 400; ++round) {
        // The two conditions together go through each pairing of short and long limits within six
        // rounds: both 8 in round 0, both 40 in round 1, only the old text 8 in round 2 and only
        // the new one in round 3.
        const std::string oldText = drawnText(draw, round % 2 == 0 ? 8 : 40);
        const std::string newText = drawnText(draw, round % 3 == 0 ? 8 : 40);
        // The lines are views into the texts, so both strings must stay alive and unchanged for
        // the whole round.
        const std::vector<std::string_view> a = textLines(oldText);
        const std::vector<std::string_view> b = textLines(newText);
        const std::vector<LineChange> changes = lineChanges(oldText, newText);
        std::string rebuilt;
        // x and y are the next lines not yet accounted for in the old and the new text; they move
        // together over kept lines and apart over changes.
        std::size_t x = 0;
        std::size_t y = 0;
        std::size_t changed = 0;
        for (const LineChange& change : changes) {
            // This must come before the subtraction below, which would wrap around on unsigned
            // numbers. It also shows that the changes are in order and do not overlap.
            ASSERT_LE(x, change.oldStart);
            // The lines between two changes are kept, so there must be equally many of them on
            // both sides.
            ASSERT_EQ(change.oldStart - x, change.newStart - y) << "round " << round;
            for (; x < change.oldStart; ++x, ++y) {
                ASSERT_EQ(a[x], b[y]) << "round " << round;
                // Kept lines are taken from the old text and added ones from the new text, so the
                // result equals the new text only if the changes are complete.
                rebuilt += a[x];
            }
            for (std::size_t k = 0; k < change.newCount; ++k) {
                rebuilt += b[change.newStart + k];
            }
            // Removed lines are passed over without being copied.
            x += change.oldCount;
            y += change.newCount;
            changed += change.oldCount + change.newCount;
            // A change that neither removes nor adds a line would not alter the rebuilt text or
            // the total, so it has to be caught separately.
            ASSERT_GT(change.oldCount + change.newCount, 0u);
        }
        // What follows the last change is kept too and must be equally long on both sides. With no
        // changes at all, this covers the whole texts.
        ASSERT_EQ(a.size() - x, b.size() - y);
        for (; x < a.size(); ++x) {
            rebuilt += a[x];
        }
        // This also checks the lines of the tail, which were copied without being compared one by
        // one.
        ASSERT_EQ(rebuilt, newText) << "round " << round;
        // The lines outside the longest common run are the fewest that can change: those of the
        // old text are removed, those of the new one added. For "a\nc\n" and "x\na\nb\nc\n" the
        // run is 2, so 2 + 4 - 2 * 2 = 2 lines change. Where several shortest ways tie, each of
        // them passes here; the choice between them is held by the cases printed by GNU diff.
        ASSERT_EQ(changed, a.size() + b.size() - 2 * longestCommon(a, b)) << "round " << round;
    }
}

} // namespace
