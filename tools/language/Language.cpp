#include "Language.h"

#include "TextFormat.h"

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
// (RAE) and Polish leave a four-digit number ungrouped. Every language but English writes a
// decimal comma (CLDR again); French sets a no-break space before ":", ";", "?" and "!". The yes
// words are those each language answers a question with, short and whole ("j", "ja").
//
// The dates and times are the CLDR's medium forms, with the month as a number where the
// language's own name of it would need a translation of each month (and of its grammatical
// case): English keeps its abbreviated name, as its numeric forms read differently on each side
// of the Atlantic.
constexpr std::array<LanguageInfo, languageCount> table{{
    {.language = Language::English,
     .code = "en",
     .catalogueName = "",
     .englishName = "English",
     .ownName = "English",
     .windowsPrimary = 0x09,
     .windowsSublanguage = std::nullopt,
     .pluralForms = "nplurals=2; plural=(n != 1);",
     .pluralRule = pluralUnlessOne,
     .groupSeparator = ",",
     .minimumGroupingDigits = 1,
     .listLastJoin = " and ",
     .decimalMark = ".",
     .beforeHighPunctuation = "",
     .yesWords = {},
     .noLetter = "N",
     .dateTimePattern = "{d} {MMM} {y}, {HH}:{mm}:{ss}"},
    {.language = Language::German,
     .code = "de",
     .catalogueName = "de",
     .englishName = "German",
     .ownName = "Deutsch",
     .windowsPrimary = 0x07,
     .windowsSublanguage = std::nullopt,
     .pluralForms = "nplurals=2; plural=(n != 1);",
     .pluralRule = pluralUnlessOne,
     .groupSeparator = ".",
     .minimumGroupingDigits = 1,
     .listLastJoin = " und ",
     .decimalMark = ",",
     .beforeHighPunctuation = "",
     .yesWords = {"j", "ja"},
     .noLetter = "N",
     .dateTimePattern = "{dd}.{MM}.{y}, {HH}:{mm}:{ss}"},
    {.language = Language::French,
     .code = "fr",
     .catalogueName = "fr",
     .englishName = "French",
     .ownName = "Français",
     .windowsPrimary = 0x0C,
     .windowsSublanguage = std::nullopt,
     .pluralForms = "nplurals=2; plural=(n > 1);",
     .pluralRule = pluralAboveOne,
     .groupSeparator = narrowNoBreakSpace,
     .minimumGroupingDigits = 1,
     .listLastJoin = " et ",
     .decimalMark = ",",
     .beforeHighPunctuation = noBreakSpace,
     .yesWords = {"o", "oui"},
     .noLetter = "N",
     .dateTimePattern = "{dd}/{MM}/{y} {HH}:{mm}:{ss}"},
    {.language = Language::Spanish,
     .code = "es",
     .catalogueName = "es",
     .englishName = "Spanish",
     .ownName = "Español",
     .windowsPrimary = 0x0A,
     .windowsSublanguage = std::nullopt,
     .pluralForms = "nplurals=2; plural=(n != 1);",
     .pluralRule = pluralUnlessOne,
     .groupSeparator = ".",
     .minimumGroupingDigits = 2,
     .listLastJoin = " y ",
     .decimalMark = ",",
     .beforeHighPunctuation = "",
     .yesWords = {"s", "sí", "si"},
     .noLetter = "N",
     .dateTimePattern = "{d}/{M}/{y}, {H}:{mm}:{ss}"},
    // Only Brazil's Portuguese: Portugal's differs enough that it is left in English.
    {.language = Language::BrazilianPortuguese,
     .code = "pt-BR",
     .catalogueName = "pt_BR",
     .englishName = "Brazilian Portuguese",
     .ownName = "Português (Brasil)",
     .windowsPrimary = 0x16,
     .windowsSublanguage = 0x01,
     .pluralForms = "nplurals=2; plural=(n > 1);",
     .pluralRule = pluralAboveOne,
     .groupSeparator = ".",
     .minimumGroupingDigits = 1,
     .listLastJoin = " e ",
     .decimalMark = ",",
     .beforeHighPunctuation = "",
     .yesWords = {"s", "sim"},
     .noLetter = "N",
     .dateTimePattern = "{dd}/{MM}/{y} {HH}:{mm}:{ss}"},
    {.language = Language::Russian,
     .code = "ru",
     .catalogueName = "ru",
     .englishName = "Russian",
     .ownName = "Русский",
     .windowsPrimary = 0x19,
     .windowsSublanguage = std::nullopt,
     .pluralForms =
         "nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || "
         "n%100>=20) ? 1 : 2);",
     .pluralRule = russianPlural,
     .groupSeparator = noBreakSpace,
     .minimumGroupingDigits = 1,
     .listLastJoin = " и ",
     .decimalMark = ",",
     .beforeHighPunctuation = "",
     .yesWords = {"д", "да"},
     .noLetter = "Н",
     .dateTimePattern = "{dd}.{MM}.{y}, {HH}:{mm}:{ss}"},
    {.language = Language::Polish,
     .code = "pl",
     .catalogueName = "pl",
     .englishName = "Polish",
     .ownName = "Polski",
     .windowsPrimary = 0x15,
     .windowsSublanguage = std::nullopt,
     .pluralForms =
         "nplurals=3; plural=(n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);",
     .pluralRule = polishPlural,
     .groupSeparator = noBreakSpace,
     .minimumGroupingDigits = 2,
     .listLastJoin = " i ",
     .decimalMark = ",",
     .beforeHighPunctuation = "",
     .yesWords = {"t", "tak"},
     .noLetter = "N",
     .dateTimePattern = "{d}.{MM}.{y}, {HH}:{mm}:{ss}"},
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

// The text with the capitals of the languages' alphabets made small: ASCII, the Latin letters
// of U+00C0 to U+00DE (Í, Ã) and the Cyrillic U+0400 to U+042F (Д, Ё); every other byte as it is.
std::string withSmallLetters(std::string_view text) {
    std::string lower;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const auto byte = static_cast<unsigned char>(text[at]);
        const auto next = at + 1 < text.size() ? static_cast<unsigned char>(text[at + 1]) : 0U;
        if (byte == 0xC3 && next >= 0x80 && next <= 0x9E && next != 0x97) {
            lower += {text[at], static_cast<char>(next + 0x20)}; // À-Þ, not ×
            ++at;
        } else if (byte == 0xD0 && next >= 0x80 && next <= 0x8F) {
            lower += {'\xD1', static_cast<char>(next + 0x10)}; // Ѐ-Џ
            ++at;
        } else if (byte == 0xD0 && next >= 0x90 && next <= 0x9F) {
            lower += {text[at], static_cast<char>(next + 0x20)}; // А-П
            ++at;
        } else if (byte == 0xD0 && next >= 0xA0 && next <= 0xAF) {
            lower += {'\xD1', static_cast<char>(next - 0x20)}; // Р-Я
            ++at;
        } else {
            lower += text::lowerAscii(text[at]);
        }
    }
    return lower;
}

std::string_view withoutBlanks(std::string_view text) {
    constexpr std::string_view blanks = " \t\r";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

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

std::string decimalNumberIn(Language language, double value, int decimals) {
    std::string number = text::fixed(value, decimals);
    if (const std::size_t point = number.find('.'); point != std::string::npos) {
        number.replace(point, 1, languageInfo(language).decimalMark);
    }
    return number;
}

std::string_view shortYesIn(Language language) {
    const std::string_view own = languageInfo(language).yesWords[0];
    return own.empty() ? "y" : own;
}

std::string yesNoChoiceIn(Language language) {
    return "[" + std::string(shortYesIn(language)) + "/" +
           std::string(languageInfo(language).noLetter) + "]";
}

bool meansYesIn(Language language, std::string_view answer) {
    const std::string word = withSmallLetters(withoutBlanks(answer));
    if (word == "y" || word == "yes") {
        return true;
    }
    const auto& own = languageInfo(language).yesWords;
    return !word.empty() && std::ranges::find(own, word) != own.end();
}

namespace {

constexpr int tmYearOrigin = 1900;

std::string twoDigits(int number) {
    return (number < 10 ? "0" : "") + std::to_string(number);
}

constexpr std::array<std::string_view, 12> englishMonths{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// The text a field of the pattern stands for.
std::string dateField(std::string_view field, const std::tm& time) {
    if (field == "d") {
        return std::to_string(time.tm_mday);
    }
    if (field == "dd") {
        return twoDigits(time.tm_mday);
    }
    if (field == "M") {
        return std::to_string(time.tm_mon + 1);
    }
    if (field == "MM") {
        return twoDigits(time.tm_mon + 1);
    }
    if (field == "MMM") {
        return time.tm_mon >= 0 && time.tm_mon < 12
                   ? std::string(englishMonths[static_cast<std::size_t>(time.tm_mon)])
                   : std::to_string(time.tm_mon + 1);
    }
    if (field == "y") {
        return std::to_string(time.tm_year + tmYearOrigin);
    }
    if (field == "H") {
        return std::to_string(time.tm_hour);
    }
    if (field == "HH") {
        return twoDigits(time.tm_hour);
    }
    if (field == "mm") {
        return twoDigits(time.tm_min);
    }
    return twoDigits(time.tm_sec);
}

} // namespace

std::string dateTimeIn(Language language, const std::tm& time) {
    const std::string_view pattern = languageInfo(language).dateTimePattern;
    std::string text;
    for (std::size_t at = 0; at < pattern.size();) {
        const std::size_t close = pattern.find('}', at);
        if (pattern[at] != '{' || close == std::string_view::npos) {
            text += pattern[at++];
            continue;
        }
        text += dateField(pattern.substr(at + 1, close - at - 1), time);
        at = close + 1;
    }
    return text;
}

std::string languageCodes() {
    std::string codes;
    for (const LanguageInfo& info : table) {
        codes += (codes.empty() ? "" : ", ") + std::string(info.code);
    }
    return codes;
}

} // namespace tolvane::language
