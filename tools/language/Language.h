#pragma once
// The languages the checker speaks, in one table: each language's codes, names, the Windows
// language it answers to, its plural rule and how it writes numbers and lists. Everything that
// lists or describes languages reads this table.

#include <array>
#include <cstdint>
#include <ctime>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tolvane::language {

enum class Language { English, German, French, Spanish, BrazilianPortuguese, Russian, Polish };

// How many languages there are: the table's rows.
constexpr std::size_t languageCount = 7;

// Which of a language's plural forms a count takes (0 for the first form).
using PluralRule = std::size_t (*)(std::uint64_t count);

// Everything the checker knows about one language.
struct LanguageInfo {
    Language language;
    std::string_view code;          // for --language and the page's <html lang>: "pt-BR"
    std::string_view catalogueName; // the gettext catalogue, po/NAME.po: "pt_BR"; "" for English
    std::string_view englishName;   // "Brazilian Portuguese"
    std::string_view ownName;       // the name in the language itself: "Português (Brasil)"
    std::uint16_t windowsPrimary;   // the primary language of a Windows LANGID (its low 10 bits)
    std::optional<std::uint16_t> windowsSublanguage; // the sublanguage it needs, if only one
    std::string_view pluralForms;                    // the PO header "Plural-Forms" text
    PluralRule pluralRule;                           // the same rule as a function
    std::string_view groupSeparator; // between groups of three digits: 1,480 / 1.480
    unsigned minimumGroupingDigits;  // 2: four-digit numbers are written ungrouped (1480)
    std::string_view listLastJoin;   // before a list's last part: " and ", " und "
    std::string_view decimalMark;    // between a number's whole part and its decimals: 70.0 / 70,0
    // What stands before a colon, semicolon, question or exclamation mark: a no-break space in
    // French ("rejetée : ..."), nothing elsewhere.
    std::string_view beforeHighPunctuation;
    // The answers to a yes-or-no question that mean yes besides English's "y" and "yes", in
    // lower case, the short one first: "j", "ja". Empty for English.
    std::array<std::string_view, 3> yesWords;
    std::string_view noLetter; // the short no as a question's choice shows it, the answer when
                               // none is typed: "N", "Н"
    // A date and time, with {d} {dd} {M} {MM} {MMM} {y} {H} {HH} {mm} {ss}: the day, the month
    // (MMM: its English abbreviation), the year, the hour, without or with a leading zero.
    std::string_view dateTimePattern;
};

// Every language the checker speaks, English first.
std::span<const LanguageInfo> languages();

// The table's row of the language.
const LanguageInfo& languageInfo(Language language);

// The number with the language's separator between groups of three digits (1,480 in English,
// 1.480 in German, 1480 but 14 800 in Polish).
std::string groupedNumberIn(Language language, std::uint64_t number);

// The value with exactly `decimals` digits after the language's decimal mark: 70.0 in English,
// 70,0 in German.
std::string decimalNumberIn(Language language, double value, int decimals);

// The short yes of the language's questions: "y" in English, "j" in German, "д" in Russian.
std::string_view shortYesIn(Language language);

// The choice a yes-or-no question ends with, its no the answer when none is typed: "[y/N]",
// "[j/N]", "[д/Н]".
std::string yesNoChoiceIn(Language language);

// Whether the typed word (blanks around it taken off, any case) means yes in the language:
// "y" or "yes" in every language, and the language's own ("j", "ja"; "д", "да").
bool meansYesIn(Language language, std::string_view answer);

// The date and time as the language writes them: "4 Jan 2027, 09:05:03", "04.01.2027, 09:05:03".
std::string dateTimeIn(Language language, const std::tm& time);

// Every code for --language in the table's order, between commas: "en, de, fr, es, pt-BR, ...".
std::string languageCodes();

} // namespace tolvane::language
