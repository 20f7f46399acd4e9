// The reader of compiled catalogues: what msgfmt writes, in either byte order, and files that
// are damaged or are no catalogue at all.
#include "MoFile.h"
#include "Catalogue.h"
#include "SampleCatalogues.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

using namespace tolvane::language;
using tolvane::language::test::sampleCatalogue;

namespace {

// Feeds the reader of compiled catalogues good samples and spoilt ones, and checks both what it
// extracts and what it refuses. Tests run over the two byte orders compare messages with their
// expected context, plural and translations, then the header fields, then the Catalogue built from
// the result. The damaged files are mostly the little-endian sample with one 32-bit word
// overwritten or its end cut off, and each must come back as nullopt. To hit a word inside the
// string tables, the helpers first read the table's offset from the sample's own header.
MoFile readSample(std::string_view name) {
    const auto file = readMoFile(sampleCatalogue(name));
    if (!file) {
        ADD_FAILURE() << name << " is read as no catalogue";
        return {};
    }
    return *file;
}

// Matches on the id alone, so "Fine" is found although it has a context. The pointer leads into
// `file` and is valid only as long as that object; null means that no message has the id.
const MoMessage* find(const MoFile& file, std::string_view id) {
    for (const MoMessage& message : file.messages) {
        if (message.id == id) {
            return &message;
        }
    }
    return nullptr;
}

class SampleCatalogue : public ::testing::TestWithParam<const char*> {};

TEST_P(SampleCatalogue, ReadsEveryPartOfAMessage) {
    const MoFile file = readSample(GetParam());
    // The header, the context's, the two plurals, the escapes: msgfmt leaves out the fuzzy, the
    // untranslated and the obsolete message.
    ASSERT_EQ(file.messages.size(), 6u);
    const MoMessage* checked = find(file, "Checked {file}.");
    // A null pointer has to end the test here, because the next lines follow it.
    ASSERT_NE(checked, nullptr);
    EXPECT_EQ(checked->translations, std::vector<std::string_view>{"{file} проверен."});
    EXPECT_FALSE(checked->context);
    EXPECT_FALSE(checked->idPlural);
    const MoMessage* fine = find(file, "Fine");
    ASSERT_NE(fine, nullptr);
    EXPECT_EQ(fine->context, "verdict");
    EXPECT_EQ(fine->translations, std::vector<std::string_view>{"Хорошо"});
    const MoMessage* lines = find(file, "{count} line");
    ASSERT_NE(lines, nullptr);
    EXPECT_EQ(lines->idPlural, "{count} lines");
    EXPECT_EQ(lines->translations,
              (std::vector<std::string_view>{"{count} строка", "{count} строки", "{count} строк"}));
    const MoMessage* names = find(file, "{count} name");
    ASSERT_NE(names, nullptr);
    // The empty middle form keeps its place. If it were dropped, form 2 would slide to index 1 and
    // be taken for another count.
    EXPECT_EQ(names->translations,
              (std::vector<std::string_view>{"{count} имя", "", "{count} имён"}));
    const MoMessage* escapes = find(file, "Tab\there, \"quoted\", back\\slash\nand AB ü");
    ASSERT_NE(escapes, nullptr);
    EXPECT_EQ(escapes->translations,
              std::vector<std::string_view>{"Табуляция\tздесь, \"в кавычках\"\nи ü"});
    EXPECT_EQ(find(file, "New text"), nullptr);
    EXPECT_EQ(find(file, "Not yet"), nullptr);
    EXPECT_EQ(find(file, "Gone"), nullptr);
}

TEST_P(SampleCatalogue, ReadsTheHeaderFields) {
    const MoFile file = readSample(GetParam());
    EXPECT_EQ(moHeaderField(file, "Language"), "ru");
    EXPECT_EQ(moHeaderField(file, "Plural-Forms"),
              "nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || "
              "n%100>=20) ? 1 : 2);");
    // A field that is present without a value gives an empty string, while a field the header
    // lacks gives nullopt, as on the next line.
    EXPECT_EQ(moHeaderField(file, "Report-Msgid-Bugs-To"), "");
    EXPECT_EQ(moHeaderField(file, "POT-Creation-Date"), std::nullopt);
    // "Plural" is only the beginning of "Plural-Forms": a field must match by its whole name.
    EXPECT_EQ(moHeaderField(file, "Plural"), std::nullopt);
}

// gettext shows neither an empty translation nor one in a context the code does not ask for;
// nor a plural with a form left empty: some counts would show English, others the language.
TEST_P(SampleCatalogue, TheCatalogueHoldsOnlyTranslationsThatMayBeShown) {
    const Catalogue russian = catalogueOf(readSample(GetParam()));
    EXPECT_EQ(translationOf(russian, "Checked {file}."), "{file} проверен.");
    EXPECT_EQ(pluralTranslationOf(russian, "{count} line", 2), "{count} строк");
    // The message has forms 0 to 2, so index 3 is past its last form and gives nothing.
    EXPECT_EQ(pluralTranslationOf(russian, "{count} line", 3), std::nullopt);
    EXPECT_EQ(pluralTranslationOf(russian, "{count} name", 0), std::nullopt);
    EXPECT_EQ(translationOf(russian, "Fine"), std::nullopt); // only in its context
    EXPECT_EQ(translationOf(russian, ""), std::nullopt);     // the header is no message
    // Of the six messages read, the header, the one with a context and the plural with an empty
    // form drop out, which leaves three.
    EXPECT_EQ(russian.translations.size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(ByteOrders, SampleCatalogue,
                         ::testing::Values("sample-little", "sample-big"));

TEST(MoFile, BothByteOrdersReadTheSame) {
    const MoFile little = readSample("sample-little");
    const MoFile big = readSample("sample-big");
    // Equal sizes are required first, since the loop uses one index for both lists.
    ASSERT_EQ(little.messages.size(), big.messages.size());
    for (std::size_t i = 0; i < little.messages.size(); ++i) {
        EXPECT_EQ(little.messages[i].context, big.messages[i].context);
        EXPECT_EQ(little.messages[i].id, big.messages[i].id);
        EXPECT_EQ(little.messages[i].idPlural, big.messages[i].idPlural);
        EXPECT_EQ(little.messages[i].translations, big.messages[i].translations);
    }
}

// The little-endian sample with the 32-bit word at `offset` made `value`.
std::string withWord(std::size_t offset, std::uint32_t value) {
    std::string bytes(sampleCatalogue("sample-little"));
    for (std::size_t i = 0; i < 4; ++i) {
        // Lowest byte first, as the little-endian sample stores its words: 0x00020000 becomes the
        // bytes 00 00 02 00.
        bytes[offset + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    }
    return bytes;
}

std::uint32_t wordAt(std::size_t offset) {
    const std::string_view bytes = sampleCatalogue("sample-little");
    std::uint32_t value = 0;
    // Runs from byte 3 down to byte 0, so the highest byte is shifted in first. The cast to
    // unsigned char keeps a byte of 0x80 or more from being sign-extended over the bits already
    // gathered.
    for (std::size_t i = 4; i-- > 0;) {
        value = (value << 8) | static_cast<unsigned char>(bytes[offset + i]);
    }
    return value;
}

// Offsets of the header's words.
constexpr std::size_t revisionWord = 4;
constexpr std::size_t countWord = 8;
constexpr std::size_t originalsWord = 12;
constexpr std::size_t translationsWord = 16;

struct DamageCase {
    const char* name;
    std::string bytes;
};

// GoogleTest finds this by its name and the argument's type, and prints the case's name instead of
// its raw contents.
void PrintTo(const DamageCase& damage, std::ostream* out) {
    *out << damage.name;
}

class DamagedCatalogue : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedCatalogue, IsNoCatalogue) {
    EXPECT_EQ(readMoFile(GetParam().bytes), std::nullopt);
}

// A header has seven words, 28 bytes, so 27 is one short. The string cases go through the tables,
// whose entries are a length and then an offset: the table's start is the first string's length,
// and 4 bytes on is its offset. The last case adds one to a length, which moves the place where
// the zero byte is expected one byte further.
INSTANTIATE_TEST_SUITE_P(
    Damage, DamagedCatalogue,
    ::testing::Values(
        DamageCase{"empty", ""},
        DamageCase{"a_po_file", "msgid \"\"\nmsgstr \"\"\n\"Language: ru\\n\"\n"},
        DamageCase{"magic_only", std::string(sampleCatalogue("sample-little").substr(0, 4))},
        DamageCase{"header_cut", std::string(sampleCatalogue("sample-little").substr(0, 27))},
        DamageCase{"wrong_magic", withWord(0, 0x950412DF)},
        DamageCase{"revision_2", withWord(revisionWord, 0x00020000)},
        DamageCase{"more_messages_than_the_tables_hold", withWord(countWord, 1000)},
        DamageCase{"count_that_overflows_32_bits", withWord(countWord, 0xFFFFFFFF)},
        DamageCase{"originals_past_the_end", withWord(originalsWord, 0xFFFFFFF0)},
        DamageCase{"translations_past_the_end", withWord(translationsWord, 0xFFFFFFF0)},
        DamageCase{"string_past_the_end", withWord(wordAt(originalsWord) + 4, 0xFFFFFFF0)},
        DamageCase{"string_longer_than_the_file", withWord(wordAt(translationsWord), 0xFFFFFFFF)},
        DamageCase{"string_without_its_zero_byte",
                   withWord(wordAt(originalsWord), wordAt(wordAt(originalsWord)) + 1)}),
    [](const ::testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });

// msgfmt writes the translations' strings last: a file cut anywhere loses at least the last
// string's zero byte.
TEST(MoFile, AFileCutAnywhereIsNoCatalogue) {
    const std::string_view bytes = sampleCatalogue("sample-little");
    // Stops one byte short of the full size, because the whole file is a valid catalogue.
    for (std::size_t size = 0; size < bytes.size(); ++size) {
        EXPECT_EQ(readMoFile(bytes.substr(0, size)), std::nullopt) << size << " bytes";
    }
}

// Revision 1 adds tables of system-dependent strings after the header: the rest stays as it is.
TEST(MoFile, ReadsRevisionOne) {
    // The patched bytes are a temporary that ends with this statement, so a view into them must
    // not be read afterwards; the number of messages can be.
    const auto file = readMoFile(withWord(revisionWord, 0x00010001));
    ASSERT_TRUE(file);
    EXPECT_EQ(file->messages.size(), 6u);
}

} // namespace
