#include "Language.h"

#include <algorithm>

namespace tolvane::language {

namespace {

// The rules are gettext's own (its manual's "Plural forms"), written as the header writes them.

std::size_t pluralUnlessOne(std::uint64_t n) {
    return n != 1 ? 1 : 0;
}

std::size_t pluralAboveOne(std::uint64_t n) {
    return n > 1 ? 1 : 0;
}

// 1, 21, 101 take the first form; 2-4, 22-24 the second; 0, 5-20, 25-30, 111 the third.
std::size_t russianPlural(std::uint64_t n) {
    if (n % 10 == 1 && n % 100 != 11) {
        return 0;
    }
    return n % 10 >= 2 && n % 10 <= 4 && (n % 100 < 10 || n % 100 >= 20) ? 1 : 2;
}

// Only 1 takes the first form; 2-4, 22-24 the second; 0, 5-21, 25-31, 112 the third.
std::size_t polishPlural(std::uint64_t n) {
    if (n == 1) {
        return 0;
    }
    return n % 10 >= 2 && n % 10 <= 4 && (n % 100 < 10 || n % 100 >= 20) ? 1 : 2;
}

constexpr std::string_view noBreakSpace = "\u00A0";
constexpr std::string_view narrowNoBreakSpace = "\u202F";

// The separators and grouping are those of the Unicode CLDR's number formats, which follow each
// language's own typography: French sets a narrow no-break space (Imprimerie nationale), Russian
// and Polish a no-break space, German, Spanish and Brazilian Portuguese a full stop; Spanish
// (RAE) and Polish leave a four-digit number ungrouped.
constexpr std::array<LanguageInfo, languageCount> table{{
    {Language::English, "en", "", "English", "English", 0x09, std::nullopt,
     "nplurals=2; plural=(n != 1);", pluralUnlessOne, ",", 1, " and "},
    {Language::German, "de", "de", "German", "Deutsch", 0x07, std::nullopt,
     "nplurals=2; plural=(n != 1);", pluralUnlessOne, ".", 1, " und "},
    {Language::French, "fr", "fr", "French", "Français", 0x0C, std::nullopt,
     "nplurals=2; plural=(n > 1);", pluralAboveOne, narrowNoBreakSpace, 1, " et "},
    {Language::Spanish, "es", "es", "Spanish", "Español", 0x0A, std::nullopt,
     "nplurals=2; plural=(n != 1);", pluralUnlessOne, ".", 2, " y "},
    // Only Brazil's Portuguese: Portugal's differs enough that it is left in English.
    {Language::BrazilianPortuguese, "pt-BR", "pt_BR", "Brazilian Portuguese", "Português (Brasil)",
     0x16, 0x01, "nplurals=2; plural=(n > 1);", pluralAboveOne, ".", 1, " e "},
    {Language::Russian, "ru", "ru", "Russian", "Русский", 0x19, std::nullopt,
     "nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || "
     "n%100>=20) ? 1 : 2);",
     russianPlural, noBreakSpace, 1, " и "},
    {Language::Polish, "pl", "pl", "Polish", "Polski", 0x15, std::nullopt,
     "nplurals=3; plural=(n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);",
     polishPlural, noBreakSpace, 2, " i "},
}};

// The rows stand in the enumeration's order, so a language's number is its row.
constexpr bool inEnumerationOrder() {
    for (std::size_t row = 0; row < table.size(); ++row) {
        if (static_cast<std::size_t>(table[row].language) != row) {
            return false;
        }
    }
    return true;
}
static_assert(inEnumerationOrder());

} // namespace

std::span<const LanguageInfo> languages() {
    return table;
}

const LanguageInfo& languageInfo(Language language) {
    return table[static_cast<std::size_t>(language)];
}

std::string groupedNumberIn(Language language, std::uint64_t number) {
    const LanguageInfo& info = languageInfo(language);
    std::string digits = std::to_string(number);
    if (digits.size() < 4 + (info.minimumGroupingDigits - 1)) {
        return digits;
    }
    for (std::size_t at = digits.size(); at > 3; at -= 3) {
        digits.insert(at - 3, info.groupSeparator);
    }
    return digits;
}

std::string languageCodes() {
    std::string codes;
    for (const LanguageInfo& info : table) {
        codes += (codes.empty() ? "" : ", ") + std::string(info.code);
    }
    return codes;
}

} // namespace tolvane::language
