#pragma once
// Which language a player wants, read from what they gave: a --language code, the environment
// variables gettext reads, or Windows's display language. Pure functions: the program reads the
// system itself (SystemLanguage.h) and hands the values here.

#include "Language.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace tolvane::language {

// The language of a --language code: a code of the table in any case, or "pt_BR"; none when the
// code is no language the checker speaks.
std::optional<Language> languageOfCode(std::string_view code);

// The language of a locale name such as "de_DE.UTF-8", "pt_BR", "ru_RU.KOI8-R@euro" or "fr":
// its language and territory, in any case; none for a language the checker does not speak
// (Portuguese is only Brazil's: "pt" and "pt_PT" are none).
std::optional<Language> languageOfLocale(std::string_view locale);

// The values of the environment variables that choose a program's messages; empty when unset.
struct LocaleEnvironment {
    std::string_view language;   // LANGUAGE: a colon-separated list of preferences
    std::string_view lcAll;      // LC_ALL
    std::string_view lcMessages; // LC_MESSAGES
    std::string_view lang;       // LANG
};

// The language gettext would show a program's messages in: the locale is the first non-empty
// of LC_ALL, LC_MESSAGES and LANG; unless it is "C" or "POSIX" (or unset), the first entry of
// LANGUAGE the checker speaks (English among them) wins over it. English when nothing chooses
// another: an entry or locale the checker does not speak is never translated.
Language languageOfEnvironment(const LocaleEnvironment& environment);

// The language of a Windows LANGID (GetUserDefaultUILanguage): its primary language, and for
// Portuguese the sublanguage of Brazil; English for every other.
Language languageOfWindows(std::uint16_t languageId);

} // namespace tolvane::language
