// The PO reader: what gettext's catalogues hold as translators and msgmerge write them, and
// the mistakes of a hand-edited one, each with its line.
#include "PoFile.h"
#include "Catalogue.h"
#include "PoFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>

using namespace tolvane::language;
using tolvane::language::test::readFixture;

namespace {

// As msgmerge writes a catalogue: a header, comments of every kind, a context, a plural,
// strings over several lines, a fuzzy message and an obsolete one.
constexpr std::string_view catalogue = R"(# German messages.
msgid ""
msgstr ""
"Language: de\n"
"Plural-Forms: nplurals=2; plural=(n != 1);\n"

#. TRANSLATORS: the file's name is not translated.
#: tools/check/CheckRuns.cpp
msgid "Checked {file}."
msgstr "{file} geprüft."

#: tools/check/CheckRuns.cpp
msgctxt "verdict"
msgid "Fine"
msgstr "In Ordnung"

msgid "{count} line"
msgid_plural "{count} lines"
msgstr[0] "{count} Zeile"
msgstr[1] ""
"{count} "
"Zeilen"

#, fuzzy, c-format
#| msgid "Old text"
msgid "New text"
msgstr "Alter Text"

msgid "Not yet"
msgstr ""

msgid "Tab\there, \"quoted\", back\\slash\nand \101\x42 \303\274"
msgstr "ok"

#~ msgid "Gone"
#~ msgstr "Weg"
)";

TEST(PoFile, ReadsEveryPartOfAMessage) {
    const PoFile file = readFixture(catalogue);
    // The header is entry 0, the fuzzy and the untranslated messages count, and the obsolete one
    // marked #~ does not. The check is fatal because the lines below index up to 6.
    ASSERT_EQ(file.entries.size(), 7u);
    EXPECT_EQ(file.entries[1].id, "Checked {file}.");
    EXPECT_EQ(file.entries[1].translations, std::vector<std::string>{"{file} geprüft."});
    // Lines count from 1, and an entry's line is that of its msgid, not of the comments above it.
    EXPECT_EQ(file.entries[1].line, 9u);
    EXPECT_EQ(file.entries[2].context, "verdict");
    EXPECT_EQ(file.entries[3].idPlural, "{count} lines");
    // The second form starts as "" and goes on over two more lines; the pieces are joined with
    // nothing between them, so the space must come from "{count} ".
    EXPECT_EQ(file.entries[3].translations,
              (std::vector<std::string>{"{count} Zeile", "{count} Zeilen"}));
    EXPECT_FALSE(file.entries[3].fuzzy);
    // The flag is found although c-format follows it on the line, and the old msgid after #| is
    // not taken for a message.
    EXPECT_TRUE(file.entries[4].fuzzy);
    // The catalogue is a raw string, so its escapes reach the reader undecoded. Octal 101 is 65,
    // A; hexadecimal 42 is 66, B; octal 303 and 274 are the bytes C3 and BC, which together are ü
    // in UTF-8.
    EXPECT_EQ(file.entries[6].id, "Tab\there, \"quoted\", back\\slash\nand AB ü");
    // Header fields come from the translation of the empty msgid, one to a line, and the value is
    // given without its line end.
    EXPECT_EQ(poHeaderField(file, "Plural-Forms"), "nplurals=2; plural=(n != 1);");
    EXPECT_EQ(poHeaderField(file, "Language"), "de");
    // A field that is absent gives no value, so it can be told from an empty one.
    EXPECT_EQ(poHeaderField(file, "Last-Translator"), std::nullopt);
}

// gettext shows neither a fuzzy translation nor an empty one, nor an obsolete message.
TEST(PoFile, TheCatalogueHoldsOnlyTranslationsThatMayBeShown) {
    // Reading keeps all seven entries; it is catalogueOf that drops those not fit to show.
    const Catalogue german = catalogueOf(readFixture(catalogue));
    EXPECT_EQ(translationOf(german, "Checked {file}."), "{file} geprüft.");
    EXPECT_EQ(pluralTranslationOf(german, "{count} line", 1), "{count} Zeilen");
    // This message has forms 0 and 1. An index past them gives nothing and is not moved to the
    // nearest form.
    EXPECT_EQ(pluralTranslationOf(german, "{count} line", 2), std::nullopt);
    EXPECT_EQ(translationOf(german, "New text"), std::nullopt);
    EXPECT_EQ(translationOf(german, "Not yet"), std::nullopt);
    EXPECT_EQ(translationOf(german, "Gone"), std::nullopt);
    EXPECT_EQ(translationOf(german, "Fine"), std::nullopt); // only in its context
    EXPECT_EQ(translationOf(german, ""), std::nullopt);     // the header is no message
}

// A plural message with one form left empty is not translated at all: no count would then
// show English for some numbers and the language for others.
TEST(PoFile, APluralWithAnEmptyFormIsNotUsed) {
    const Catalogue polish = catalogueOf(readFixture(R"(msgid "{count} line"
msgid_plural "{count} lines"
msgstr[0] "{count} linia"
msgstr[1] "{count} linie"
msgstr[2] ""
)"));
    // Form 0 is filled in, yet it is refused because form 2 is empty.
    EXPECT_EQ(pluralTranslationOf(polish, "{count} line", 0), std::nullopt);
}

// Windows line ends and a byte-order mark, as a catalogue saved by a Windows editor has them.
TEST(PoFile, ReadsCrLfAndAByteOrderMark) {
    // The mark must be skipped before the first keyword, and the carriage return must not pass for
    // text after a closing quote, which is an error elsewhere.
    const PoFile file = readFixture("\xEF\xBB\xBFmsgid \"a\"\r\nmsgstr \"\"\r\n\"b\"\r\n");
    ASSERT_EQ(file.entries.size(), 1u);
    EXPECT_EQ(file.entries[0].translations, std::vector<std::string>{"b"});
}

// A message is known by its context and msgid together; without the context the second "Fine"
// would be a duplicate, which the reader rejects. The msgctxt also starts the new message with no
// blank line before it.
TEST(PoFile, TheSameMessageInTwoContextsIsTwoMessages) {
    const PoFile file = readFixture(R"(msgid "Fine"
msgstr "Gut"
msgctxt "verdict"
msgid "Fine"
msgstr "In Ordnung"
)");
    EXPECT_EQ(file.entries.size(), 2u);
}

// A faulty catalogue and the one error expected of it.
struct ErrorCase {
    const char* name;
    const char* text;
    std::size_t line;
    const char* message;
};

class PoErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(PoErrors, NamesTheMistakeAndItsLine) {
    const auto read = readPoFile(GetParam().text);
    // Points into read, which must outlive it, and is null when the text was accepted as a
    // catalogue.
    const auto* error = std::get_if<PoError>(&read);
    // Fatal, since the lines below follow the pointer.
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->line, GetParam().line) << error->message;
    // The whole wording is compared, so rephrasing a message in the reader means changing its row
    // here.
    EXPECT_EQ(error->message, GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Mistakes, PoErrors,
    ::testing::Values(
        ErrorCase{"no_msgstr", "msgid \"a\"\n", 1, "a msgid without its msgstr"},
        ErrorCase{"no_msgstr_before_next", "msgid \"a\"\n\nmsgid \"b\"\nmsgstr \"\"\n", 3,
                  "a msgid where the msgstr of the msgid before it should be"},
        ErrorCase{"no_closing_quote", "msgid \"a\"\nmsgstr \"b\n", 2,
                  "msgstr: the string has no closing quote"},
        ErrorCase{"unknown_escape", "msgid \"a\"\nmsgstr \"\\q\"\n", 2,
                  "msgstr: unknown escape \\q"},
        ErrorCase{"hex_without_digits", "msgid \"a\\x\"\nmsgstr \"\"\n", 1,
                  "msgid: \\x without hexadecimal digits"},
        ErrorCase{"text_after_string", "msgid \"a\"\nmsgstr \"b\" c\n", 2,
                  "msgstr: text after the closing quote"},
        ErrorCase{"unquoted", "msgid a\nmsgstr \"\"\n", 1, "msgid: a quoted string was expected"},
        ErrorCase{"string_alone", "\"a\"\nmsgid \"a\"\nmsgstr \"\"\n", 1,
                  "a string with no msgid, msgstr or other keyword before it"},
        ErrorCase{"string_after_comment", "msgid \"a\"\nmsgstr \"b\"\n# note\n\"c\"\n", 4,
                  "a string with no msgid, msgstr or other keyword before it"},
        ErrorCase{"msgstr_first", "msgstr \"a\"\n", 1, "msgstr without a msgid before it"},
        ErrorCase{"unknown_keyword", "msgid \"a\"\nmsgtr \"b\"\n", 2, "unknown keyword \"msgtr\""},
        ErrorCase{"plain_msgstr_for_plural", "msgid \"a\"\nmsgid_plural \"as\"\nmsgstr \"b\"\n", 3,
                  "msgstr of a message with a plural: msgstr[0], msgstr[1], ... expected"},
        ErrorCase{"form_skipped",
                  "msgid \"a\"\nmsgid_plural \"as\"\nmsgstr[0] \"b\"\nmsgstr[2] \"c\"\n", 4,
                  "msgstr[2] where msgstr[1] should stand"},
        ErrorCase{"form_without_plural", "msgid \"a\"\nmsgstr[0] \"b\"\n", 2,
                  "msgstr[0] of a message without msgid_plural"},
        ErrorCase{"second_msgstr", "msgid \"a\"\nmsgstr \"b\"\nmsgstr \"c\"\n", 3,
                  "a second msgstr for the same msgid"},
        ErrorCase{"context_after_msgid", "msgid \"a\"\nmsgctxt \"x\"\nmsgstr \"\"\n", 2,
                  "msgctxt after the msgid it should stand before"},
        ErrorCase{"duplicate", "msgid \"a\"\nmsgstr \"b\"\n\nmsgid \"a\"\nmsgstr \"c\"\n", 4,
                  "the msgid \"a\" a second time"}),
    [](const ::testing::TestParamInfo<ErrorCase>& info) { return std::string(info.param.name); });

} // namespace
