// Which language the checker speaks: from a --language code, from the environment as gettext
// reads it, and from Windows's display language.
#include "LanguageChoice.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

using namespace tolvane::language;

namespace tolvane::language {

// A language in a failure as its name.
void PrintTo(Language language, std::ostream* out) {
    *out << languageInfo(language).englishName;
}

} // namespace tolvane::language

namespace {

// One row of the table below. The rows fill it by position, so moving a member here, or one in
// LocaleEnvironment, changes what each row says.
struct EnvironmentCase {
    // The suffix of the test's name. GoogleTest takes just letters, digits and underscores here,
    // and two rows with one name stop the run.
    const char* name;
    // An empty string stands for a variable with no value. Among the last three the first that is
    // not empty is the locale: with "fr_FR.UTF-8", "de_DE" and "es_ES" it is the French one.
    LocaleEnvironment environment;
    // English is also the answer when nothing fits, so "it_IT.UTF-8" and "C" both expect it; such
    // a row shows the fallback, not a match.
    Language expected;
};

// Empty on purpose: a row carries its whole environment, so no real variable is set and the tests
// need no order.
class EnvironmentChoice : public ::testing::TestWithParam<EnvironmentCase> {};

// Two steps meet here. The locale is found first, then LANGUAGE is read if that locale is not C or
// POSIX. For "pt_PT:pt:pt_BR" under "en_US" the list is read, pt_PT and pt match no language, and
// pt_BR gives Brazilian Portuguese. For "de" with LC_ALL "C" the list is skipped, and the German
// LANG behind LC_ALL does not count either.
TEST_P(EnvironmentChoice, ChoosesAsGettextDoes) {
    EXPECT_EQ(languageOfEnvironment(GetParam().environment), GetParam().expected);
}

// LocaleEnvironment: LANGUAGE, LC_ALL, LC_MESSAGES, LANG.
INSTANTIATE_TEST_SUITE_P(
    Values, EnvironmentChoice,
    ::testing::Values(
        EnvironmentCase{"nothing_set", {"", "", "", ""}, Language::English},
        EnvironmentCase{"lang_german", {"", "", "", "de_DE.UTF-8"}, Language::German},
        EnvironmentCase{"lang_austrian_german", {"", "", "", "de_AT.UTF-8"}, Language::German},
        EnvironmentCase{"lang_canadian_french", {"", "", "", "fr_CA"}, Language::French},
        EnvironmentCase{"lang_mexican_spanish", {"", "", "", "es_MX.UTF-8"}, Language::Spanish},
        EnvironmentCase{"lang_brazil", {"", "", "", "pt_BR"}, Language::BrazilianPortuguese},
        EnvironmentCase{"lang_portugal", {"", "", "", "pt_PT.UTF-8"}, Language::English},
        EnvironmentCase{"lang_portuguese_alone", {"", "", "", "pt"}, Language::English},
        EnvironmentCase{
            "lang_codeset_and_modifier", {"", "", "", "ru_RU.KOI8-R@euro"}, Language::Russian},
        EnvironmentCase{"lang_modifier_alone", {"", "", "", "pl_PL@euro"}, Language::Polish},
        EnvironmentCase{"lang_other_case", {"", "", "", "RU_ru.utf8"}, Language::Russian},
        EnvironmentCase{"lang_unknown", {"", "", "", "it_IT.UTF-8"}, Language::English},
        EnvironmentCase{"lang_c", {"", "", "", "C"}, Language::English},
        EnvironmentCase{"lang_posix", {"", "", "", "POSIX"}, Language::English},
        EnvironmentCase{"lang_c_utf8", {"", "", "", "C.UTF-8"}, Language::English},
        EnvironmentCase{"lc_all_first", {"", "fr_FR.UTF-8", "de_DE", "es_ES"}, Language::French},
        EnvironmentCase{
            "lc_messages_before_lang", {"", "", "pl_PL.UTF-8", "de_DE"}, Language::Polish},
        EnvironmentCase{"lc_all_c_over_lang", {"", "C", "", "de_DE.UTF-8"}, Language::English},
        EnvironmentCase{"language_over_locale", {"de:fr", "", "", "fr_FR.UTF-8"}, Language::German},
        EnvironmentCase{
            "language_first_known", {"it:nl:pl", "", "", "de_DE.UTF-8"}, Language::Polish},
        EnvironmentCase{"language_brazil_after_portugal",
                        {"pt_PT:pt:pt_BR", "", "", "en_US"},
                        Language::BrazilianPortuguese},
        EnvironmentCase{
            "language_english_is_known", {"en_GB:de", "", "", "de_DE.UTF-8"}, Language::English},
        EnvironmentCase{"language_empty_entries", {"::es", "", "", "fr_FR"}, Language::Spanish},
        // As gettext: the list alone decides, and past it nothing is translated.
        EnvironmentCase{"language_none_known", {"it", "", "", "de_DE.UTF-8"}, Language::English},
        EnvironmentCase{
            "language_c_entry_ends", {"C:de", "", "", "de_DE.UTF-8"}, Language::English},
        // As gettext: under the C locale (or none) LANGUAGE is not read.
        EnvironmentCase{"language_without_locale", {"de", "", "", ""}, Language::English},
        EnvironmentCase{"language_under_c", {"de", "C", "", "de_DE.UTF-8"}, Language::English},
        EnvironmentCase{"language_under_posix", {"ru", "", "", "POSIX"}, Language::English},
        EnvironmentCase{"language_under_c_utf8", {"ru", "", "", "C.UTF-8"}, Language::English}),
    [](const ::testing::TestParamInfo<EnvironmentCase>& info) {
        // Without this function the tests would be numbered from 0. With it a failure reads
        // Values/EnvironmentChoice.ChoosesAsGettextDoes/lang_c and can be picked by that name in a
        // filter.
        return std::string(info.param.name);
    });

// One Windows language identifier and the language it should choose. The low ten bits are the
// primary language and the six above them the sublanguage: 0x0C07 is 3 << 10 | 0x07, German with
// sublanguage 3.
struct WindowsCase {
    std::uint16_t languageId;
    Language expected;
};

// No name function is given for these rows, so they are numbered by position, and a row put in the
// middle renumbers those after it.
class WindowsChoice : public ::testing::TestWithParam<WindowsCase> {};

// German is chosen for sublanguages 1, 2 and 3 alike (0x0407, 0x0807, 0x0C07). Portuguese is the
// exception to the test's name: 0x0416 is primary 0x16 with sublanguage 1 and is chosen, while
// 0x0816 and 0x0016 have the same primary with 2 and 0 and fall back to English.
TEST_P(WindowsChoice, ChoosesByThePrimaryLanguage) {
    EXPECT_EQ(languageOfWindows(GetParam().languageId), GetParam().expected);
}

// The rows for languages the checker does not speak guard against loose matching: Ukrainian, 0x22,
// must not be taken for Russian, 0x19, and the neutral identifier 0 must give a language too.
INSTANTIATE_TEST_SUITE_P(
    Values, WindowsChoice,
    ::testing::Values(WindowsCase{0x0409, Language::English},             // en-US
                      WindowsCase{0x0809, Language::English},             // en-GB
                      WindowsCase{0x0407, Language::German},              // de-DE
                      WindowsCase{0x0C07, Language::German},              // de-AT
                      WindowsCase{0x0807, Language::German},              // de-CH
                      WindowsCase{0x040C, Language::French},              // fr-FR
                      WindowsCase{0x0C0C, Language::French},              // fr-CA
                      WindowsCase{0x0C0A, Language::Spanish},             // es-ES, modern sort
                      WindowsCase{0x080A, Language::Spanish},             // es-MX
                      WindowsCase{0x0416, Language::BrazilianPortuguese}, // pt-BR
                      WindowsCase{0x0816, Language::English},             // pt-PT
                      WindowsCase{0x0016, Language::English},             // Portuguese, no country
                      WindowsCase{0x0419, Language::Russian},             // ru-RU
                      WindowsCase{0x0819, Language::Russian},             // ru-MD
                      WindowsCase{0x0415, Language::Polish},              // pl-PL
                      WindowsCase{0x0410, Language::English},             // it-IT
                      WindowsCase{0x0411, Language::English},             // ja-JP
                      WindowsCase{0x0422, Language::English},             // uk-UA
                      WindowsCase{0x0000, Language::English}));           // neutral

// One value of the language option and what it names.
struct CodeCase {
    const char* code;
    // Empty means the code is refused. That differs from the two choices above, where something
    // unknown quietly becomes English: a code was typed by somebody, so a wrong one has to be told
    // apart from "en".
    std::optional<Language> expected;
};

class CodeChoice : public ::testing::TestWithParam<CodeCase> {};

// Case is ignored and an underscore counts as a hyphen, so "pt_br" finds "pt-BR". Nothing else is
// forgiven: the code is streamed into the failure because these rows have no names.
TEST_P(CodeChoice, TakesTheTablesCodesInAnyCase) {
    EXPECT_EQ(languageOfCode(GetParam().code), GetParam().expected) << GetParam().code;
}

// The refused rows mark the border with locale names: "de_DE.UTF-8" is good in LANG but no code,
// "pt" is not widened to "pt-BR", and the space in " de" is not trimmed.
INSTANTIATE_TEST_SUITE_P(
    Values, CodeChoice,
    ::testing::Values(CodeCase{"en", Language::English}, CodeCase{"de", Language::German},
                      CodeCase{"fr", Language::French}, CodeCase{"es", Language::Spanish},
                      CodeCase{"pt-BR", Language::BrazilianPortuguese},
                      CodeCase{"ru", Language::Russian}, CodeCase{"pl", Language::Polish},
                      CodeCase{"DE", Language::German},
                      CodeCase{"pt-br", Language::BrazilianPortuguese},
                      CodeCase{"PT-BR", Language::BrazilianPortuguese},
                      CodeCase{"pt_BR", Language::BrazilianPortuguese},
                      CodeCase{"pt_br", Language::BrazilianPortuguese},
                      CodeCase{"pt", std::nullopt}, CodeCase{"pt-PT", std::nullopt},
                      CodeCase{"de-DE", std::nullopt}, CodeCase{"de_DE.UTF-8", std::nullopt},
                      CodeCase{"german", std::nullopt}, CodeCase{" de", std::nullopt},
                      CodeCase{"", std::nullopt}, CodeCase{"it", std::nullopt}));

// Every row of the table is reached by its own code, its catalogue's locale name and its
// Windows language: a row added later is chosen by all three without more code.
TEST(LanguageTable, EveryLanguageIsChosenByItsCodeItsLocaleAndItsWindowsLanguage) {
    // Running over the table itself, not a list written here, is what brings a new row under test.
    for (const LanguageInfo& info : languages()) {
        SCOPED_TRACE(std::string(info.englishName));
        EXPECT_EQ(languageOfCode(info.code), info.language);
        // A row without a sublanguage takes any of them, so 1 stands in for it; a row that has one
        // must be tried with exactly that one.
        const auto sublanguage = static_cast<std::uint16_t>(info.windowsSublanguage.value_or(1));
        // The shift binds tighter than the bar, so primary 0x07 with sublanguage 1 gives 0x0400 |
        // 0x07 = 0x0407. The arithmetic is done in int, hence the cast back to 16 bits.
        EXPECT_EQ(
            languageOfWindows(static_cast<std::uint16_t>(sublanguage << 10 | info.windowsPrimary)),
            info.language);
        // A row with no catalogue has no locale name to try.
        if (!info.catalogueName.empty()) {
            // The codeset is added so that the name is tried as LANG would hold it: pt_BR becomes
            // pt_BR.UTF-8, and the part from the dot must be dropped before matching.
            EXPECT_EQ(languageOfLocale(std::string(info.catalogueName) + ".UTF-8"), info.language);
        }
    }
}

// The string fixes the order of the table's rows and the spelling of each code, so a new language
// or a moved row needs a change here as well.
TEST(LanguageTable, ListsEveryCodeForTheUsageError) {
    EXPECT_EQ(languageCodes(), "en, de, fr, es, pt-BR, ru, pl");
}

} // namespace
