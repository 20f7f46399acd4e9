// Whatever bytes a player's file holds, the page shows them as text and nothing else.
#include "HtmlText.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

using tolvane::htmlText;

namespace {

std::string shownByte(const char* hex) {
    return std::string("<span class=\"byte\">\\x") + hex + "</span>";
}

// The text without the page's own marks for bytes: what remains must hold no markup at all.
std::string withoutByteMarks(std::string text) {
    for (const std::string mark : {"<span class=\"byte\">", "</span>"}) {
        for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark)) {
            text.erase(at, mark.size());
        }
    }
    return text;
}

void expectOnlyText(const std::string& bytes) {
    const std::string html = htmlText(bytes);
    for (const char byte : html) {
        ASSERT_TRUE(byte >= 0x20 && byte < 0x7F) << "byte " << int(byte) << " in " << html;
    }
    const std::string text = withoutByteMarks(html);
    EXPECT_EQ(text.find_first_of("<>\"'"), std::string::npos) << text;
    for (std::size_t at = text.find('&'); at != std::string::npos; at = text.find('&', at + 1)) {
        const std::size_t end = text.find(';', at);
        ASSERT_NE(end, std::string::npos) << text;
        const std::string reference = text.substr(at, end + 1 - at);
        EXPECT_TRUE(reference == "&amp;" || reference == "&lt;" || reference == "&gt;" ||
                    reference == "&quot;" || reference == "&#39;" || reference.starts_with("&#x"))
            << reference;
    }
}

struct Case {
    const char* what;
    std::string bytes;
    std::string html;
};

} // namespace

TEST(HtmlTextTest, ShowsEachKindOfByteAsItShouldBeSeen) {
    const Case cases[] = {
        {"plain text", "HintDuration=5", "HintDuration=5"},
        {"markup", "<script>a&b</script>", "&lt;script&gt;a&amp;b&lt;/script&gt;"},
        {"quotes", "\"x\"='y'", "&quot;x&quot;=&#39;y&#39;"},
        {"a NUL byte", std::string("a\0b", 3), "a" + shownByte("00") + "b"},
        {"tab and carriage return", "\t\r", shownByte("09") + shownByte("0D")},
        {"delete", "\x7F", shownByte("7F")},
        {"UTF-8 letter", "St\xC3\xA4rke", "St&#xE4;rke"},
        {"UTF-8 beyond 16 bits", "\xF0\x9F\x98\x80", "&#x1F600;"},
        {"Latin-1 byte", "St\xE4rke", "St" + shownByte("E4") + "rke"},
        {"stray continuation", "\x80", shownByte("80")},
        {"overlong NUL", "\xC0\x80", shownByte("C0") + shownByte("80")},
        {"surrogate", "\xED\xA0\x80", shownByte("ED") + shownByte("A0") + shownByte("80")},
        {"cut short", "\xE2\x82", shownByte("E2") + shownByte("82")},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80",
         shownByte("F4") + shownByte("90") + shownByte("80") + shownByte("80")},
        {"right-to-left override", "\xE2\x80\xAE",
         shownByte("E2") + shownByte("80") + shownByte("AE")},
        {"byte-order mark", "\xEF\xBB\xBF", shownByte("EF") + shownByte("BB") + shownByte("BF")},
        {"C1 control", "\xC2\x85", shownByte("C2") + shownByte("85")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(htmlText(c.bytes), c.html) << c.what;
    }
}

TEST(HtmlTextTest, EveryByteAndRandomBytesBecomePrintableTextWithoutMarkup) {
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
