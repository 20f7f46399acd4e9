#pragma once
// The checker's messages in the player's language. Each message is written in the code in
// English, which is also its key in every language's catalogue; a message a catalogue lacks is
// shown in English.

#include "Language.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace tolvane::language {

// Makes the language the one every message below is given in, from now on; the program sets it
// before it writes anything. English until then.
void useLanguage(Language language);

// The language messages are given in.
Language languageInUse();

// The message in the language in use: its translation, or the English itself when that
// language's catalogue has none.
std::string_view tr(std::string_view english);

// The form of a message about `count` things in the language in use, chosen by that language's
// plural rule ("{count} line", "{count} lines": 1 строка, 2 строки, 5 строк); the English forms
// when the catalogue lacks the message.
std::string_view trn(std::string_view singular, std::string_view plural, std::uint64_t count);

// The number with the language in use's separator between groups of three digits: 1,480 in
// English, 1.480 in German.
std::string groupedNumber(std::uint64_t number);

// The value with exactly `decimals` digits after the language in use's decimal mark: 70.0 in
// English, 70,0 in German.
std::string decimalNumber(double value, int decimals);

// The short yes of the language in use's questions: "y", "j".
std::string_view shortYes();

// The choice a yes-or-no question ends with in the language in use: "[y/N]", "[j/N]".
std::string yesNoChoice();

// Whether the typed answer means yes in the language in use: "y" or "yes", or the language's
// own ("j", "ja"), in any case, with blanks around it.
bool meansYes(std::string_view answer);

// The parts as clauses of one sentence, each after the language's semicolon: "a; b; c" in
// English, "a ; b ; c" in French (a no-break space before each semicolon).
std::string clauses(std::span<const std::string> parts);

// The date and time as the language in use writes them (dateTimeIn).
std::string dateAndTime(const std::tm& time);

// The parts as a sentence of the language in use lists them: "a", "a and b", "a, b and c".
std::string listed(std::span<const std::string> parts);

} // namespace tolvane::language
