/*
 * Copies a parsed file's showable messages into a map that owns its text, then answers lookups
 * from it, a plain lookup being form 0.
 */
#include "Catalogue.h"

#include <algorithm>

namespace tolvane::language {

Catalogue catalogueOf(const MoFile& file) {
    Catalogue catalogue;
    for (const MoMessage& message : file.messages) {
        const bool filled = std::ranges::none_of(message.translations, &std::string_view::empty);
        if (message.id.empty() || message.context || !filled) {
            continue;
        }
        // The strings are copied, so the catalogue doesn't depend on the file's bytes; of
        // duplicate ids, emplace keeps the first.
        catalogue.translations.emplace(
            message.id,
            std::vector<std::string>(message.translations.begin(), message.translations.end()));
    }
    return catalogue;
}

std::optional<std::string_view> translationOf(const Catalogue& catalogue, std::string_view id) {
    return pluralTranslationOf(catalogue, id, 0);
}

std::optional<std::string_view> pluralTranslationOf(const Catalogue& catalogue, std::string_view id,
                                                    std::size_t form) {
    const auto found = catalogue.translations.find(id);
    // With two forms stored, form 2 gives none.
    if (found == catalogue.translations.end() || form >= found->second.size()) {
        return std::nullopt;
    }
    // The view points into the catalogue, which must outlive it.
    return found->second[form];
}

} // namespace tolvane::language
