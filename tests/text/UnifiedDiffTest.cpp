// The unified diff of two texts with the changes GNU diff chose between them: the same bytes GNU
// `diff -u --label Tolvane.ini --label "Tolvane.ini (repaired)"` prints for each case below.
#include "UnifiedDiff.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <string>
#include <vector>

using namespace tolvane::text;

namespace {

// Checks that unifiedDiff lays out given changes byte for byte as the expected text has them. Each
// case holds two texts and the diff printed for them; changesShownBy walks that diff and gives
// back the changes it shows, and these go into unifiedDiff with the two texts. The choice of
// changes therefore comes from the expected text, and what the test measures is the layout:
// headers, context lines, hunks joined or split, and the marker for a missing last LF. The parser
// cuts its input with textLines, so the last test pins how that function divides a text.
struct DiffCase {
    // Also becomes part of the test's name once its spaces and signs are turned into underscores,
    // so two cases must still differ after that.
    const char* name;
    // Both texts count byte for byte: a CR before an LF, or a last line without LF, is often the
    // very thing a case is about.
    std::string oldText;
    std::string newText;
    // Used twice: its hunks supply the changes handed to unifiedDiff, and the whole of it is what
    // the result must equal. It is empty when the texts are equal, since then not even the two
    // label lines are printed.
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

// The changes a unified diff shows, read from its hunks: each run of lines it removes and adds
// between lines it keeps.
std::vector<LineChange> changesShownBy(std::string_view diff) {
    std::vector<LineChange> changes;
    // x and y count lines from 0 in the old and the new text, and point at the next line of each
    // that the diff has yet to account for.
    std::size_t x = 0;
    std::size_t y = 0;
    bool inChange = false;
    // Without this flag the "--- Tolvane.ini" line would be taken for a removed line and "+++" for
    // an added one, as both begin with the signs used inside hunks.
    bool inHunks = false; // past the "---" and "+++" lines
    for (const std::string_view line : textLines(diff)) {
        // A line of either text cannot be mistaken for a hunk's head, because inside a hunk it has
        // a space, a minus or a plus before it.
        if (line.starts_with("@@ -")) {
            inHunks = true;
            // "@@ -a,b +c,d @@": a hunk's first lines, from 1 (the line before when empty).
            char* end = nullptr;
            // strtoul needs no cut-out copy of the number: it stops at the comma or space after
            // the digits and leaves end there, from where the next part is read. The 4 skips "@@
            // -".
            const std::size_t a = std::strtoul(line.data() + 4, &end, 10);
            // A count of one is left out of the head. In "@@ -1 +0,0 @@" the number 1 is followed
            // by a space, so b is 1, while the new side has its comma and d is 0.
            const std::size_t b = *end == ',' ? std::strtoul(end + 1, &end, 10) : 1;
            // end stands on the space after the old side's numbers, so 2 steps over that space and
            // the plus.
            const std::size_t c = std::strtoul(end + 2, &end, 10);
            const std::size_t d = *end == ',' ? std::strtoul(end + 1, &end, 10) : 1;
            // Heads count from 1, so "-8,7" starts at index 7. An empty side names the line before
            // it, which is already the index wanted: "-0,0" gives 0, where taking one off would
            // wrap the unsigned value round.
            x = b == 0 ? a : a - 1;
            y = d == 0 ? c : c - 1;
            inChange = false;
            continue;
        }
        if (!inHunks || line.starts_with('\\')) {
            continue;
        }
        // A kept line is in both texts, so both positions move on and the next removed or added
        // line opens a new change. A blank kept line still has its leading space and lands here
        // too.
        if (line.starts_with(' ')) {
            ++x;
            ++y;
            inChange = false;
            continue;
        }
        if (!inChange) {
            // A change starts with both counts at 0 and grows line by line. For the case of the
            // comment moved above its value, the first change comes out as {1, 1, 1, 2}, and the
            // second, after two kept lines, as {4, 2, 5, 2}.
            changes.push_back({x, 0, y, 0});
            inChange = true;
        }
        // Heads, markers and kept lines are dealt with above, so in a well-formed diff what is not
        // a minus here is a plus. Only the side the line belongs to moves on.
        const bool removed = line.starts_with('-');
        (removed ? changes.back().oldCount : changes.back().newCount) += 1;
        (removed ? x : y) += 1;
    }
    return changes;
}

class UnifiedDiffOfCase : public ::testing::TestWithParam<DiffCase> {};

// A failure here points to the layout or to the reading of the hunks, not to a different choice
// among equal lines, because that choice is passed in.
TEST_P(UnifiedDiffOfCase, IsWhatGnuDiffPrints) {
    const DiffCase& test = GetParam();
    EXPECT_EQ(unifiedDiff(test.oldText, test.newText, changesShownBy(test.expected), "Tolvane.ini",
                          "Tolvane.ini (repaired)"),
              test.expected);
}

// GoogleTest accepts only letters, digits and underscores in these names and wants each to be
// unique. "text in UTF-8 kept as bytes" becomes "text_in_UTF_8_kept_as_bytes".
INSTANTIATE_TEST_SUITE_P(Cases, UnifiedDiffOfCase, ::testing::ValuesIn(diffCases),
                         [](const ::testing::TestParamInfo<DiffCase>& info) {
                             std::string name;
                             for (const char c : std::string(info.param.name)) {
                                 // isalnum is undefined for negative values, which a plain char
                                 // can hold for bytes above 0x7F, hence the cast.
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             }
                             return name;
                         });

TEST(TextLines, CutsAfterEachLfAndKeepsALastLineWithoutOne) {
    // An empty text has no lines at all, rather than one empty line.
    EXPECT_EQ(textLines(""), std::vector<std::string_view>{});
    EXPECT_EQ(textLines("\n"), std::vector<std::string_view>{"\n"});
    // A lone CR stays inside its line and the CR of a CR LF stays at its end. The extra
    // parentheses keep the preprocessor from splitting the braced list at its comma.
    EXPECT_EQ(textLines("a\r\nb\rc"), (std::vector<std::string_view>{"a\r\n", "b\rc"}));
    // A blank line is a line of its own, and the last LF does not open another, empty one after
    // it.
    EXPECT_EQ(textLines("a\n\nb\n"), (std::vector<std::string_view>{"a\n", "\n", "b\n"}));
}

} // namespace
