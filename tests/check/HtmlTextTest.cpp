// Whatever bytes a player's file holds, the page and the terminal show them as text and
// nothing else.
#include "HtmlText.h"
#include "TerminalText.h"
#include "VisibleText.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

using namespace tolvane;
using namespace tolvane::text;

namespace {

// Neighbouring bytes shown as \xNN, given as "E2 80 AE", in their one mark.
std::string shownBytes(std::string_view hexes) {
    std::string shown = "<span class=\"byte\">";
    // Each step passes two hex digits and the blank after them: "E2 80 AE" is read at 0, 3 and 6
    // and gives \xE2\x80\xAE in one span. The digits are copied as written, so they must be in
    // upper case to match the page.
    for (std::size_t at = 0; at < hexes.size(); at += 3) {
        shown += "\\x" + std::string(hexes.substr(at, 2));
    }
    return shown + "</span>";
}

// The text without the page's own marks for bytes: what remains must hold no markup at all.
std::string withoutByteMarks(std::string text) {
    for (const std::string mark : {"<span class=\"byte\">", "</span>"}) {
        // Searches from the start again after each erasure, as the text behind the mark has moved.
        // Every pass shortens the text, so the loop ends.
        for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark)) {
            text.erase(at, mark.size());
        }
    }
    return text;
}

// Checks in three steps: the page text is printable ASCII throughout, no bracket or quote is left
// once the byte marks are gone, and each "&" begins a known reference. A failed ASSERT leaves this
// function only, so the caller still goes on to its next input.
void expectOnlyText(const std::string& bytes) {
    const std::string html = htmlText(bytes);
    for (const char byte : html) {
        // Holds for either signedness of char: a byte from 0x80 up is negative in one case and not
        // below 0x7F in the other, and fails both ways.
        ASSERT_TRUE(byte >= 0x20 && byte < 0x7F) << "byte " << int(byte) << " in " << html;
    }
    const std::string text = withoutByteMarks(html);
    EXPECT_EQ(text.find_first_of("<>\"'"), std::string::npos) << text;
    for (std::size_t at = text.find('&'); at != std::string::npos; at = text.find('&', at + 1)) {
        const std::size_t end = text.find(';', at);
        ASSERT_NE(end, std::string::npos) << text;
        // The length takes in the semicolon: for "&lt;" at 0 the end is 3, which gives 4
        // characters.
        const std::string reference = text.substr(at, end + 1 - at);
        EXPECT_TRUE(reference == "&amp;" || reference == "&lt;" || reference == "&gt;" ||
                    reference == "&quot;" || reference == "&#39;" || reference.starts_with("&#x"))
            << reference;
    }
}

// Serves the terminal tests too; there the html field holds the text expected on the terminal.
struct Case {
    const char* what;
    std::string bytes;
    std::string html;
};

} // namespace

TEST(HtmlTextTest, ShowsEachKindOfByteAsItShouldBeSeen) {
    // Visible characters beyond ASCII become numeric references: C3 A4 carries the bits 3 and
    // 0x24, together 0xE4, hence "&#xE4;". Bytes that are not valid UTF-8 are shown one by one,
    // and so are valid characters that cannot be seen or would reorder the text, such as the
    // right-to-left override. Neighbouring bytes of this kind share one span.
    const Case cases[] = {
        {"plain text", "HintDuration=5", "HintDuration=5"},
        {"markup", "<script>a&b</script>", "&lt;script&gt;a&amp;b&lt;/script&gt;"},
        {"quotes", "\"x\"='y'", "&quot;x&quot;=&#39;y&#39;"},
        {"a NUL byte", std::string("a\0b", 3), "a" + shownBytes("00") + "b"},
        {"tab and carriage return", "\t\r", shownBytes("09 0D")},
        {"delete", "\x7F", shownBytes("7F")},
        {"UTF-8 letter", "St\xC3\xA4rke", "St&#xE4;rke"},
        {"UTF-8 beyond 16 bits", "\xF0\x9F\x98\x80", "&#x1F600;"},
        {"Latin-1 byte", "St\xE4rke", "St" + shownBytes("E4") + "rke"},
        {"stray continuation", "\x80", shownBytes("80")},
        {"overlong NUL", "\xC0\x80", shownBytes("C0 80")},
        {"surrogate", "\xED\xA0\x80", shownBytes("ED A0 80")},
        {"cut short", "\xE2\x82", shownBytes("E2 82")},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", shownBytes("F4 90 80 80")},
        {"right-to-left override", "\xE2\x80\xAE", shownBytes("E2 80 AE")},
        {"byte-order mark", "\xEF\xBB\xBF", shownBytes("EF BB BF")},
        {"C1 control", "\xC2\x85", shownBytes("C2 85")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(htmlText(c.bytes), c.html) << c.what;
    }
}

namespace {

// The caller's mark of a cut, with the characters a message of the page must not pass as markup.
std::string leftOutMark(std::size_t leftOut) {
    // The cut functions receive this as a callback. The page must escape its "<", "&" and ">",
    // while the terminal shows them as they are.
    return "<" + std::to_string(leftOut) + " & more>";
}

} // namespace

TEST(HtmlTextTest, CutsAfterSoManyCharactersAndSaysHowManyBytesWereLeftOut) {
    // The limit counts characters but the mark counts bytes. Three characters keep "St\xC3\xA4",
    // which is four bytes, and leave out "rke=5", which is five.
    EXPECT_EQ(htmlTextCut("St\xC3\xA4rke=5", 3, leftOutMark),
              "St&#xE4;<span class=\"cut\">&lt;5 &amp; more&gt;</span>");
    EXPECT_EQ(htmlTextCut(std::string(3, '\0') + "a", 2, leftOutMark),
              shownBytes("00 00") + "<span class=\"cut\">&lt;2 &amp; more&gt;</span>");
    // A text exactly as long as the limit is not cut and gets no mark.
    EXPECT_EQ(htmlTextCut("abc", 3, leftOutMark), "abc");
}

// A message of the program's own, in whatever language, can open no element: the page's English
// keeps its quotes and apostrophes, a translation its letters.
TEST(HtmlTextTest, MessageKeepsItsLettersAndQuotesButOpensNoMarkup) {
    EXPECT_EQ(htmlMessage("Preview: the wind on the simulator's \"default\" walk"),
              "Preview: the wind on the simulator's \"default\" walk");
    // The literal is split after \xB6 because the "e" that follows would otherwise be taken as a
    // further hex digit.
    EXPECT_EQ(htmlMessage("Vorschau: Wind & B\xC3\xB6"
                          "en <b>"),
              "Vorschau: Wind &amp; B\xC3\xB6"
              "en &lt;b&gt;");
    EXPECT_EQ(htmlMessage("\xD0\xA1\xD1\x82\xD1\x80\xD0\xBE\xD0\xBA\xD0\xB0 {line}"),
              "\xD0\xA1\xD1\x82\xD1\x80\xD0\xBE\xD0\xBA\xD0\xB0 {line}");
}

TEST(TerminalTextTest, ShowsVisibleTextAsItselfAndEscapesWhatCouldMoveTheCursor) {
    const Case cases[] = {
        {"plain text", "HintDuration=5", "HintDuration=5"},
        {"tab, carriage return, line feed", "a\tb\r\n", "a\\tb\\r\\n"},
        {"escape sequence", "\x1B[2J\x1B]0;title\x07", "\\x1B[2J\\x1B]0;title\\x07"},
        {"form feed, backspace, delete", "\x0C\x08\x7F", "\\x0C\\x08\\x7F"},
        {"UTF-8 letters", "\xC3\x89t\xC3\xA9 \xD0\xA1", "\xC3\x89t\xC3\xA9 \xD0\xA1"},
        {"Latin-1 and CP1251 bytes", "f\xFCr \xD1\xEA", "f\\xFCr \\xD1\\xEA"},
        {"C1 control", "\xC2\x9B", "\\xC2\\x9B"},
        {"right-to-left override", "\xE2\x80\xAE", "\\xE2\\x80\\xAE"},
        {"a NUL byte", std::string("a\0b", 3), "a\\x00b"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(terminalText(c.bytes), c.html) << c.what;
    }
    // Two characters are kept, though the first takes two bytes, and the four bytes of "at=5" are
    // left out. Without a remainder no mark appears.
    EXPECT_EQ(terminalTextCut("\xC3\x89tat=5", 2, leftOutMark), "\xC3\x89t <4 & more>");
    EXPECT_EQ(terminalTextCut("\xC3\x89t", 2, leftOutMark), "\xC3\x89t");
}

// Feeds random bytes to terminalText and reads the result back character by character; a control
// or an invisible character in it fails the test.
TEST(TerminalTextTest, NoByteOfAnyTextReachesTheTerminalAsAControl) {
    std::mt19937 random(20271215);
    std::uniform_int_distribution<int> anyByte(0, 255);
    for (int round = 0; round < 2000; ++round) {
        // Lengths run from 0 to 39 and each comes up 50 times, so empty and very short texts are
        // covered as well.
        std::string bytes(static_cast<std::size_t>(round % 40), '\0');
        for (char& byte : bytes) {
            byte = static_cast<char>(anyByte(random));
        }
        const std::string shown = terminalText(bytes);
        for (std::size_t i = 0; i < shown.size();) {
            const LeadingCharacter character = leadingCharacter(std::string_view(shown).substr(i));
            ASSERT_TRUE(character.visible) << "byte " << int(shown[i]) << " in " << shown;
            // Moves on by whole characters, so that the later bytes of a UTF-8 letter are not
            // judged on their own as stray ones.
            i += character.length;
        }
    }
}

TEST(HtmlTextTest, EveryByteAndRandomBytesBecomePrintableTextWithoutMarkup) {
    // Random strings might miss a value, so each of the 256 bytes is first tried alone. The random
    // rounds then add sequences, whole and broken.
    for (int byte = 0; byte < 256; ++byte) {
        SCOPED_TRACE(byte);
        expectOnlyText(std::string(1, static_cast<char>(byte)));
    }
    std::mt19937 random(20271214);
    std::uniform_int_distribution<int> anyByte(0, 255);
    for (int round = 0; round < 2000; ++round) {
        std::string bytes(static_cast<std::size_t>(round % 40), '\0');
        for (char& byte : bytes) {
            byte = static_cast<char>(anyByte(random));
        }
        expectOnlyText(bytes);
    }
}
