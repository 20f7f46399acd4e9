/*
 * Reduces a parsed PO file to a map from msgid to its forms and answers lookups from it. The views
 * handed out point into the catalogue's own strings, so they last only while it lives unchanged.
 */
#include "Catalogue.h"

#include <algorithm>

namespace tolvane::language {

Catalogue catalogueOf(const PoFile& file) {
    Catalogue catalogue;
    for (const PoEntry& entry : file.entries) {
        // none_of is true of an empty list, so a message with no msgstr at all has to be tested
        // for apart.
        const bool filled = !entry.translations.empty() &&
                            std::ranges::none_of(entry.translations, &std::string::empty);
        if (entry.id.empty() || entry.context || entry.fuzzy || !filled) {
            continue;
        }
        catalogue.translations.emplace(entry.id, entry.translations);
    }
    return catalogue;
}

std::optional<std::string_view> translationOf(const Catalogue& catalogue, std::string_view id) {
    return pluralTranslationOf(catalogue, id, 0);
}

std::optional<std::string_view> pluralTranslationOf(const Catalogue& catalogue, std::string_view id,
                                                    std::size_t form) {
    const auto found = catalogue.translations.find(id);
    if (found == catalogue.translations.end() || form >= found->second.size()) {
        return std::nullopt;
    }
    return found->second[form];
}

} // namespace tolvane::language
