// Each language's plural forms chosen by its rule, numbers grouped and lists joined as each
// language writes them, and the messages of a language whose catalogue lacks them.
#include "Catalogue.h"
#include "EmbeddedCatalogues.h"
#include "Language.h"
#include "MoFile.h"
#include "SampleCatalogues.h"
#include "Translation.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

using namespace tolvane::language;

namespace {

// Checks how each language picks plural forms, writes numbers, lists, dates and yes-or-no answers,
// and what is shown when a catalogue lacks a message. Tables of cases drive functions that take
// the language as an argument, so those tests share no state. The list, number and fallback tests
// instead go through the language in use, which is global to the program and which their fixture
// sets back to English. Other tests hold the table of languages against the catalogues: the
// declared number of forms, the header fields and the presence of each built-in file.
struct PluralCase {
    Language language;
    std::uint64_t count;
    std::size_t form;
    const char* word; // the word for "line" that form takes, as a reader checks it
};

class PluralForms : public ::testing::TestWithParam<PluralCase> {};

TEST_P(PluralForms, TakesTheFormTheLanguageUsesForTheCount) {
    const PluralCase& plural = GetParam();
    // The rule returns an index into a message's translations, counted from 0. The word takes no
    // part in the comparison and only makes a failure readable.
    EXPECT_EQ(languageInfo(plural.language).pluralRule(plural.count), plural.form)
        << plural.count << " " << plural.word;
}

// The last digit decides unless the last two are 11 to 14. So 21 takes form 0 and 22 form 1, while
// 111 leaves 11 when divided by 100 and takes form 2, as 11 and 12 do.
INSTANTIATE_TEST_SUITE_P(Russian, PluralForms,
                         ::testing::Values(PluralCase{Language::Russian, 1, 0, "строка"},
                                           PluralCase{Language::Russian, 2, 1, "строки"},
                                           PluralCase{Language::Russian, 4, 1, "строки"},
                                           PluralCase{Language::Russian, 5, 2, "строк"},
                                           PluralCase{Language::Russian, 11, 2, "строк"},
                                           PluralCase{Language::Russian, 12, 2, "строк"},
                                           PluralCase{Language::Russian, 21, 0, "строка"},
                                           PluralCase{Language::Russian, 22, 1, "строки"},
                                           PluralCase{Language::Russian, 111, 2, "строк"},
                                           PluralCase{Language::Russian, 0, 2, "строк"},
                                           PluralCase{Language::Russian, 1001, 0, "строка"}));

// Unlike Russian, only 1 itself is singular here: 21 takes form 2, not form 0. 22 takes form 1,
// but 112 ends in 12 and takes form 2.
INSTANTIATE_TEST_SUITE_P(Polish, PluralForms,
                         ::testing::Values(PluralCase{Language::Polish, 1, 0, "linia"},
                                           PluralCase{Language::Polish, 2, 1, "linie"},
                                           PluralCase{Language::Polish, 5, 2, "linii"},
                                           PluralCase{Language::Polish, 12, 2, "linii"},
                                           PluralCase{Language::Polish, 21, 2, "linii"},
                                           PluralCase{Language::Polish, 22, 1, "linie"},
                                           PluralCase{Language::Polish, 0, 2, "linii"},
                                           PluralCase{Language::Polish, 112, 2, "linii"}));

// French and Brazilian Portuguese say "0 ligne" (singular); English, German and Spanish
// "0 lines".
INSTANTIATE_TEST_SUITE_P(TwoForms, PluralForms,
                         ::testing::Values(PluralCase{Language::French, 0, 0, "ligne"},
                                           PluralCase{Language::French, 1, 0, "ligne"},
                                           PluralCase{Language::French, 2, 1, "lignes"},
                                           PluralCase{Language::BrazilianPortuguese, 0, 0, "linha"},
                                           PluralCase{Language::BrazilianPortuguese, 2, 1,
                                                      "linhas"},
                                           PluralCase{Language::English, 0, 1, "lines"},
                                           PluralCase{Language::English, 1, 0, "line"},
                                           PluralCase{Language::German, 0, 1, "Zeilen"},
                                           PluralCase{Language::German, 1, 0, "Zeile"},
                                           PluralCase{Language::Spanish, 0, 1, "líneas"},
                                           PluralCase{Language::Spanish, 1, 0, "línea"}));

// The forms of a compiled catalogue reached through the rule: the words of each count.
TEST(PluralForms, PicksTheCataloguesFormForEachCount) {
    const auto file = readMoFile(test::sampleCatalogue("sample-little"));
    ASSERT_TRUE(file);
    const Catalogue russian = catalogueOf(*file);
    // Goes the way a shown message goes: the count gives a form through the rule, and the form
    // gives a text from the catalogue. For 22 the rule gives 1, the catalogue "{count} строки",
    // and the result is "22 строки". The 8 cut off are "{count} ", plain ASCII, so the cut cannot
    // split a UTF-8 character.
    const auto say = [&russian](std::uint64_t count) {
        const std::size_t form = languageInfo(Language::Russian).pluralRule(count);
        return std::to_string(count) + " " +
               std::string(pluralTranslationOf(russian, "{count} line", form).value_or("?"))
                   .substr(8);
    };
    EXPECT_EQ(say(1), "1 строка");
    EXPECT_EQ(say(2), "2 строки");
    EXPECT_EQ(say(5), "5 строк");
    EXPECT_EQ(say(11), "11 строк");
    EXPECT_EQ(say(21), "21 строка");
    EXPECT_EQ(say(22), "22 строки");
    EXPECT_EQ(say(111), "111 строк");
}

// The rule and the header text are two writings of one rule: the header's text is gettext's,
// and the count of forms it declares is the number of forms the rule gives.
TEST(PluralForms, TheHeaderDeclaresAsManyFormsAsTheRuleGives) {
    for (const LanguageInfo& info : languages()) {
        SCOPED_TRACE(std::string(info.englishName));
        // Becomes the highest form index seen plus one, which is the number of forms: Russian
        // reaches index 2, so 3.
        std::size_t most = 0;
        // The counts below 1000 go through every pair of last two digits ten times, which is what
        // the Russian and Polish forms depend on.
        for (std::uint64_t count = 0; count < 1000; ++count) {
            most = std::max(most, info.pluralRule(count) + 1);
        }
        // The "; " after the number makes the match exact: without it, a 3 would also match a
        // header that declares 30 or more forms.
        EXPECT_TRUE(info.pluralForms.starts_with("nplurals=" + std::to_string(most) + "; "))
            << info.pluralForms;
    }
}

struct GroupingCase {
    Language language;
    std::uint64_t number;
    const char* expected;
};

class GroupedNumbers : public ::testing::TestWithParam<GroupingCase> {};

// The expected strings hold the exact separator characters, so a common space in place of a
// no-break one fails.
TEST_P(GroupedNumbers, SeparateGroupsAsTheLanguageWritesThem) {
    EXPECT_EQ(groupedNumberIn(GetParam().language, GetParam().number), GetParam().expected);
}

// Spanish and Polish leave four digits ungrouped and start at five: 1480 stays "1480", but 14800
// is split. French uses the narrow no-break space U+202F, Russian and Polish the wider U+00A0. The
// last number is the largest a 64-bit unsigned integer holds; its 20 digits make a first group of
// two and six full groups.
INSTANTIATE_TEST_SUITE_P(
    Values, GroupedNumbers,
    ::testing::Values(GroupingCase{Language::English, 0, "0"},
                      GroupingCase{Language::English, 999, "999"},
                      GroupingCase{Language::English, 1480, "1,480"},
                      GroupingCase{Language::English, 1234567, "1,234,567"},
                      GroupingCase{Language::German, 1480, "1.480"},
                      GroupingCase{Language::German, 1234567, "1.234.567"},
                      GroupingCase{Language::French, 1480, "1\u202F480"},
                      GroupingCase{Language::Spanish, 1480, "1480"},
                      GroupingCase{Language::Spanish, 14800, "14.800"},
                      GroupingCase{Language::BrazilianPortuguese, 1480, "1.480"},
                      GroupingCase{Language::Russian, 1480, "1\u00A0480"},
                      GroupingCase{Language::Russian, 1000000, "1\u00A0000\u00A0000"},
                      GroupingCase{Language::Polish, 1480, "1480"},
                      GroupingCase{Language::Polish, 14800, "14\u00A0800"},
                      GroupingCase{Language::Polish, 18446744073709551615u,
                                   "18\u00A0446\u00A0744\u00A0073\u00A0709\u00A0551\u00A0615"}));

struct DecimalCase {
    Language language;
    double value;
    int decimals;
    const char* expected;
};

class DecimalNumbers : public ::testing::TestWithParam<DecimalCase> {};

// The value is rounded to the given number of decimals and padded with zeros up to it: 70.04 with
// one decimal gives "70,0", and so does 70.0. The minus sign stays in front, as in "-2,25".
TEST_P(DecimalNumbers, WriteTheLanguagesDecimalMark) {
    const DecimalCase& number = GetParam();
    EXPECT_EQ(decimalNumberIn(number.language, number.value, number.decimals), number.expected);
}

// Every language but English writes a decimal comma; a whole number has no mark at all.
INSTANTIATE_TEST_SUITE_P(Values, DecimalNumbers,
                         ::testing::Values(DecimalCase{Language::English, 70.0, 1, "70.0"},
                                           DecimalCase{Language::English, 14.55, 2, "14.55"},
                                           DecimalCase{Language::German, 70.0, 1, "70,0"},
                                           DecimalCase{Language::French, 14.5, 1, "14,5"},
                                           DecimalCase{Language::Spanish, 0.5, 1, "0,5"},
                                           DecimalCase{Language::BrazilianPortuguese, 70.0, 1,
                                                       "70,0"},
                                           DecimalCase{Language::Russian, -2.25, 2, "-2,25"},
                                           DecimalCase{Language::Polish, 70.04, 1, "70,0"},
                                           DecimalCase{Language::German, 70.0, 0, "70"}));

struct AnswerCase {
    Language language;
    const char* answer;
    bool yes;
};

class Answers : public ::testing::TestWithParam<AnswerCase> {};

// Spaces, tabs and carriage returns around the answer do not count, nor does case, also outside
// ASCII: "ДА" and "SÍ" are yes. What is left must be a whole word, so "jaa" and "дд" are no, and
// so is an empty answer. Spanish also takes "si" without its accent.
TEST_P(Answers, MeanYesOnlyForTheWordsOfYesInTheLanguageOrEnglish) {
    const AnswerCase& answer = GetParam();
    // The quotes make blanks around the answer visible in the failure message.
    EXPECT_EQ(meansYesIn(answer.language, answer.answer), answer.yes)
        << '"' << answer.answer << '"';
}

// Each language's own yes in any case, short or long, and English's everywhere; another
// language's yes, its no and anything near are no.
INSTANTIATE_TEST_SUITE_P(
    Values, Answers,
    ::testing::Values(
        AnswerCase{Language::German, "j", true}, AnswerCase{Language::German, " JA \r", true},
        AnswerCase{Language::German, "y", true}, AnswerCase{Language::German, "Yes", true},
        AnswerCase{Language::German, "nein", false}, AnswerCase{Language::German, "jaa", false},
        AnswerCase{Language::French, "o", true}, AnswerCase{Language::French, "OUI", true},
        AnswerCase{Language::French, "non", false}, AnswerCase{Language::French, "ja", false},
        AnswerCase{Language::Spanish, "s", true}, AnswerCase{Language::Spanish, "Sí", true},
        AnswerCase{Language::Spanish, "SÍ", true}, AnswerCase{Language::Spanish, "si", true},
        AnswerCase{Language::Spanish, "no", false},
        AnswerCase{Language::BrazilianPortuguese, "S", true},
        AnswerCase{Language::BrazilianPortuguese, "sim", true},
        AnswerCase{Language::BrazilianPortuguese, "não", false},
        AnswerCase{Language::Russian, "д", true}, AnswerCase{Language::Russian, "Д", true},
        AnswerCase{Language::Russian, "да", true}, AnswerCase{Language::Russian, "ДА", true},
        AnswerCase{Language::Russian, "\tДа ", true}, AnswerCase{Language::Russian, "н", false},
        AnswerCase{Language::Russian, "нет", false}, AnswerCase{Language::Russian, "дд", false},
        AnswerCase{Language::Polish, "t", true}, AnswerCase{Language::Polish, "TAK", true},
        AnswerCase{Language::Polish, "nie", false}, AnswerCase{Language::Polish, "", false},
        AnswerCase{Language::English, "j", false}, AnswerCase{Language::English, "да", false},
        AnswerCase{Language::English, "", false}, AnswerCase{Language::English, "Y", true}));

// The choice shows the short yes and, in capitals, the no that Enter alone answers.
TEST(Answers, TheChoiceShowsTheLanguagesLetters) {
    EXPECT_EQ(yesNoChoiceIn(Language::English), "[y/N]");
    EXPECT_EQ(yesNoChoiceIn(Language::German), "[j/N]");
    EXPECT_EQ(yesNoChoiceIn(Language::French), "[o/N]");
    EXPECT_EQ(yesNoChoiceIn(Language::Spanish), "[s/N]");
    EXPECT_EQ(yesNoChoiceIn(Language::BrazilianPortuguese), "[s/N]");
    EXPECT_EQ(yesNoChoiceIn(Language::Russian), "[д/Н]");
    EXPECT_EQ(yesNoChoiceIn(Language::Polish), "[t/N]");
    for (const LanguageInfo& info : languages()) {
        // The letter shown in the choice must itself be accepted, or a user who types what the
        // prompt offers would be taken to say no.
        EXPECT_TRUE(meansYesIn(info.language, shortYesIn(info.language))) << info.englishName;
    }
}

// Sets a language for one test and English again after it, so that no test sees another's.
class InLanguage : public ::testing::Test {
  protected:
    // Runs after each test of the fixture, also when a fatal assertion ended it early. Tests that
    // expect English before their first useLanguage rely on it.
    void TearDown() override { useLanguage(Language::English); }
};

TEST_F(InLanguage, ListsJoinTheLastPartWithTheLanguagesWord) {
    const std::vector<std::string> three{"a", "b", "c"};
    const std::vector<std::string> two{"a", "b"};
    const std::vector<std::string> one{"a"};
    // No language has been set in this test yet, so the English word joins the list.
    EXPECT_EQ(listed(three), "a, b and c");
    useLanguage(Language::German);
    EXPECT_EQ(listed(three), "a, b und c");
    EXPECT_EQ(listed(two), "a und b");
    // A single part stands alone, with neither comma nor joining word, and an empty list gives an
    // empty string.
    EXPECT_EQ(listed(one), "a");
    EXPECT_EQ(listed({}), "");
    useLanguage(Language::Russian);
    EXPECT_EQ(listed(two), "a и b");
}

TEST_F(InLanguage, NumbersFollowTheLanguageInUse) {
    // Takes no language argument, unlike groupedNumberIn, and so changes its result when
    // useLanguage is called.
    EXPECT_EQ(groupedNumber(1480), "1,480");
    useLanguage(Language::German);
    EXPECT_EQ(languageInUse(), Language::German);
    EXPECT_EQ(groupedNumber(1480), "1.480");
}

// A message no catalogue has is shown in English, with English's plural.
TEST_F(InLanguage, AMessageTheCatalogueLacksStaysEnglish) {
    for (const LanguageInfo& info : languages()) {
        SCOPED_TRACE(std::string(info.englishName));
        useLanguage(info.language);
        // The message itself is the key, so it can serve as the text when the lookup finds
        // nothing.
        EXPECT_EQ(tr("A message no catalogue holds"), "A message no catalogue holds");
        EXPECT_EQ(trn("{count} thing nobody has", "{count} things nobody has", 1),
                  "{count} thing nobody has");
        // Zero tells the rules apart: French and Brazilian Portuguese give it the singular, but
        // English words need English's rule, so the plural is expected in every language. The
        // placeholder comes back unfilled, since trn only chooses the text.
        EXPECT_EQ(trn("{count} thing nobody has", "{count} things nobody has", 0),
                  "{count} things nobody has");
    }
}

// Every catalogue is in the program, compiled, is read by the program's reader, and says in its
// header the language and plural rule the table gives.
TEST(EmbeddedCatalogues, EveryLanguageButEnglishHasItsCatalogueBuiltIn) {
    // Neither an empty name nor an unknown one is an error; both give an empty view, the same sign
    // the loop below takes for a missing catalogue.
    EXPECT_TRUE(embeddedCatalogue("").empty());
    EXPECT_TRUE(embeddedCatalogue("xx").empty());
    for (const LanguageInfo& info : languages()) {
        // A language with no catalogue name has its texts in the program itself. Without this skip
        // the check for an empty text would fail on it.
        if (info.catalogueName.empty()) {
            continue;
        }
        SCOPED_TRACE(std::string(info.catalogueName));
        const std::string_view text = embeddedCatalogue(info.catalogueName);
        // Fatal, as is the check on the file below: the first language that fails ends the test,
        // and the ones after it are not looked at.
        ASSERT_FALSE(text.empty());
        const auto file = readMoFile(text);
        ASSERT_TRUE(file);
        EXPECT_EQ(moHeaderField(*file, "Language"), info.catalogueName);
        // The whole text must agree, spaces included, not just the number of forms. An edit to the
        // table's rule text therefore needs the same edit in the catalogue's header, and the other
        // way round.
        EXPECT_EQ(moHeaderField(*file, "Plural-Forms"), info.pluralForms);
        EXPECT_EQ(moHeaderField(*file, "Content-Type"), "text/plain; charset=UTF-8");
    }
}

} // namespace

TEST(DatesAndTimes, EachLanguageWritesThemItsOwnWay) {
    // std::tm counts years from 1900 and months from 0, so January 2027 is stored as 127 and 0.
    // The braces zero the remaining fields; the weekday and the day of the year are not worked out
    // and stay 0.
    const auto at = [](int year, int month, int day, int hour, int minute, int second) {
        std::tm time{};
        time.tm_year = year - 1900;
        time.tm_mon = month - 1;
        time.tm_mday = day;
        time.tm_hour = hour;
        time.tm_min = minute;
        time.tm_sec = second;
        return time;
    };
    // Each part but the year has one digit, which shows where a language pads with a zero; the
    // late date has two digits throughout and needs no padding.
    const std::tm early = at(2027, 1, 4, 9, 5, 3);
    const std::tm late = at(2099, 12, 31, 23, 59, 59);
    using tolvane::language::Language;
    // The padding differs by part. Spanish leaves the day, month and hour bare but pads minutes
    // and seconds, "4/1/2027, 9:05:03"; Polish leaves only the day bare, "4.01.2027". English
    // names the month, and French and Brazilian Portuguese put no comma before the time.
    const struct {
        Language language;
        const char* early;
        const char* late;
    } cases[] = {
        {Language::English, "4 Jan 2027, 09:05:03", "31 Dec 2099, 23:59:59"},
        {Language::German, "04.01.2027, 09:05:03", "31.12.2099, 23:59:59"},
        {Language::French, "04/01/2027 09:05:03", "31/12/2099 23:59:59"},
        {Language::Spanish, "4/1/2027, 9:05:03", "31/12/2099, 23:59:59"},
        {Language::BrazilianPortuguese, "04/01/2027 09:05:03", "31/12/2099 23:59:59"},
        {Language::Russian, "04.01.2027, 09:05:03", "31.12.2099, 23:59:59"},
        {Language::Polish, "4.01.2027, 09:05:03", "31.12.2099, 23:59:59"},
    };
    for (const auto& c : cases) {
        // Adds the language's code to a failure, since the compared strings alone may not tell:
        // German and Russian expect the same text.
        SCOPED_TRACE(tolvane::language::languageInfo(c.language).code);
        EXPECT_EQ(tolvane::language::dateTimeIn(c.language, early), c.early);
        EXPECT_EQ(tolvane::language::dateTimeIn(c.language, late), c.late);
    }
}
