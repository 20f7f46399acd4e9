// What a settings file is, as players save them: Notepad's "Unicode" and its relatives, UTF-8
// with a mark, code pages, and line ends of old Macs.
#include "FileEncoding.h"
#include "Utf16Bytes.h"

#include <gtest/gtest.h>

#include <string>

using namespace tolvane;
using namespace tolvane::check;

namespace {

// Pure ASCII, so the same bytes are valid UTF-8 and the rows below can put a mark before them or
// widen them to UTF-16.
const std::string settings = "; wind\r\nEnabled=1\r\nHintDuration=8\r\n";

} // namespace

TEST(FileEncodingTest, TellsWhatTheBytesAre) {
    using Kind = FileEncoding::Kind;
    // The mark column stands for a UTF-16 mark alone; a UTF-8 mark shows in the kind, so that row
    // expects false. The last column is true for a file whose line ends are all carriage returns,
    // and one stray CR among line feeds leaves it false.
    struct Case {
        const char* what;
        std::string bytes;
        Kind kind;
        bool mark;
        bool loneCarriageReturns;
    };
    // The NUL row gives its length, 15, because a string made from the bare literal would end at
    // the NUL. In the Latin-1 row the "e" is written \x65, as a plain "e" after \xF6 would be read
    // as a further hex digit.
    const Case cases[] = {
        {"ASCII with CR LF", settings, Kind::Utf8, false, false},
        {"empty", "", Kind::Utf8, false, false},
        {"UTF-8", "; Windst\xC3\xA4rke\nHintDuration=8\n", Kind::Utf8, false, false},
        {"UTF-8 with BOM", "\xEF\xBB\xBF" + settings, Kind::Utf8WithBom, false, false},
        {"UTF-16 LE with BOM", utf16(settings, true, true), Kind::Utf16Little, true, false},
        {"UTF-16 BE with BOM", utf16(settings, false, true), Kind::Utf16Big, true, false},
        {"UTF-16 LE without BOM", utf16(settings, true, false), Kind::Utf16Little, false, false},
        {"UTF-16 BE without BOM", utf16(settings, false, false), Kind::Utf16Big, false, false},
        {"Latin-1", "; f\xFCr B\xF6\x65n\nHintDuration=8\n", Kind::NotUtf8, false, false},
        {"CP1251", "\xD1\xEA\xEE\xF0\xEE\xF1\xF2\xFC=5\r\n", Kind::NotUtf8, false, false},
        {"GBK", "; \xB7\xE7\xCB\xD9\nEnabled=1\n", Kind::NotUtf8, false, false},
        {"lone CR", "Enabled=1\rHintDuration=8\r", Kind::Utf8, false, true},
        {"one stray CR among LFs", "Enabled=1\rHintDuration=8\nA=1\n", Kind::Utf8, false, false},
        {"a NUL or two", std::string("Enabled=1\0\nA=2\n", 15), Kind::Utf8, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const FileEncoding encoding = encodingOf(c.bytes);
        EXPECT_EQ(encoding.kind, c.kind);
        EXPECT_EQ(encoding.utf16Mark, c.mark);
        EXPECT_EQ(encoding.loneCarriageReturns, c.loneCarriageReturns);
    }
}

// Plain UTF-8 needs no note. For UTF-16 the note must name the byte order, with the way to save
// the file anew in Notepad; for a code page it must point to the line.
TEST(FileEncodingTest, NoteSaysWhatTheFileIsAndWhatToDo) {
    EXPECT_FALSE(encodingNote(encodingOf(settings)));
    for (const bool little : {true, false}) {
        const auto note = encodingNote(encodingOf(utf16(settings, little, true)));
        ASSERT_TRUE(note);
        EXPECT_NE(note->find(little ? "UTF-16 little-endian" : "UTF-16 big-endian"),
                  std::string::npos);
        EXPECT_NE(note->find("in Notepad: File, Save As, Encoding"), std::string::npos);
    }
    const FileEncoding latin1 = encodingOf("Enabled=1\r\n; f\xFCr\r\n");
    EXPECT_EQ(latin1.firstOddLine, 2u);
    EXPECT_EQ(latin1.firstOddLineText, "; f\xFCr");
    EXPECT_NE(encodingNote(latin1)->find("line 2 (\"; f\\xFCr\")"), std::string::npos);
    // Not being UTF-8 does not by itself mislead the plugin: here the odd byte sits in a comment.
    // A UTF-8 mark or line ends of bare carriage returns do mislead it.
    EXPECT_FALSE(misleadsThePlugin(latin1));
    EXPECT_TRUE(misleadsThePlugin(encodingOf("\xEF\xBB\xBF" + settings)));
    EXPECT_TRUE(misleadsThePlugin(encodingOf("Enabled=1\rHintDuration=8\r")));
}
