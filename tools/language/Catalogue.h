#pragma once
// A language's messages ready to look up: the translated messages of its compiled catalogue.

#include "MoFile.h"

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane::language {

// The translations of a catalogue by their English (msgid), each with its forms.
struct Catalogue {
    std::map<std::string, std::vector<std::string>, std::less<>> translations;
};

// The messages of the file that may be shown: those without a context, the header left out (msgfmt
// has already left out what is fuzzy or untranslated). A message with a plural counts only when
// every form it gives is filled: msgfmt keeps one with only some forms translated.
Catalogue catalogueOf(const MoFile& file);

// The translation of the message, none when the catalogue has none.
std::optional<std::string_view> translationOf(const Catalogue& catalogue, std::string_view id);

// The plural form `form` of the message whose singular is `id`; none when the catalogue has no
// such message or not that many forms.
std::optional<std::string_view> pluralTranslationOf(const Catalogue& catalogue, std::string_view id,
                                                    std::size_t form);

} // namespace tolvane::language
