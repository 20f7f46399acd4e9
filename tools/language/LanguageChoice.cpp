#include "LanguageChoice.h"

#include "TextFormat.h"

#include <algorithm>
#include <string>

namespace tolvane::language {

namespace {

// The text with 'A'-'Z' made lower case.
std::string lowerCase(std::string_view text) {
    std::string lower(text);
    std::ranges::transform(lower, lower.begin(), text::lowerAscii);
    return lower;
}

// True when the locale is the C locale, under which gettext translates nothing and ignores
// LANGUAGE: "C", "POSIX", and glibc's "C.UTF-8".
bool isCLocale(std::string_view locale) {
    const std::string_view name = locale.substr(0, locale.find_first_of(".@"));
    return name == "C" || name == "POSIX";
}

} // namespace

std::optional<Language> languageOfCode(std::string_view code) {
    const std::string lower = lowerCase(code);
    if (lower == "pt_br") {
        return Language::BrazilianPortuguese;
    }
    for (const LanguageInfo& info : languages()) {
        if (lower == lowerCase(info.code)) {
            return info.language;
        }
    }
    return std::nullopt;
}

std::optional<Language> languageOfLocale(std::string_view locale) {
    // language[_territory][.codeset][@modifier]
    const std::string_view name = locale.substr(0, locale.find_first_of(".@"));
    const std::size_t underscore = name.find('_');
    const std::string language = lowerCase(name.substr(0, underscore));
    const std::string territory =
        underscore == std::string_view::npos ? "" : lowerCase(name.substr(underscore + 1));
    if (language == "pt") {
        return territory == "br" ? std::optional(Language::BrazilianPortuguese) : std::nullopt;
    }
    for (const LanguageInfo& info : languages()) {
        if (info.language != Language::BrazilianPortuguese && language == info.code) {
            return info.language;
        }
    }
    return std::nullopt;
}

Language languageOfEnvironment(const LocaleEnvironment& environment) {
    std::string_view locale;
    for (const std::string_view value :
         {environment.lcAll, environment.lcMessages, environment.lang}) {
        if (!value.empty()) {
            locale = value;
            break;
        }
    }
    if (locale.empty() || isCLocale(locale)) {
        return Language::English;
    }
    if (environment.language.empty()) {
        return languageOfLocale(locale).value_or(Language::English);
    }
    // As gettext does, the list alone decides when it is given: an entry that names no
    // catalogue is passed over, "C" ends the list, and past the list the messages stay in
    // English.
    std::string_view rest = environment.language;
    while (!rest.empty()) {
        const std::size_t colon = rest.find(':');
        const std::string_view name = rest.substr(0, colon);
        if (isCLocale(name)) {
            return Language::English;
        }
        if (const std::optional<Language> entry = languageOfLocale(name)) {
            return *entry;
        }
        rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    }
    return Language::English;
}

Language languageOfWindows(std::uint16_t languageId) {
    const auto primary = static_cast<std::uint16_t>(languageId & 0x3FF);
    const auto sublanguage = static_cast<std::uint16_t>(languageId >> 10);
    for (const LanguageInfo& info : languages()) {
        if (info.windowsPrimary == primary &&
            (!info.windowsSublanguage || *info.windowsSublanguage == sublanguage)) {
            return info.language;
        }
    }
    return Language::English;
}

} // namespace tolvane::language
