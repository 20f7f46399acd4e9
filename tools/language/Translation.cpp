#include "Translation.h"

#include "Catalogue.h"
#include "EmbeddedCatalogues.h"
#include "TextFormat.h"

#include <array>
#include <atomic>
#include <mutex>

namespace tolvane::language {

namespace {

std::atomic<Language> inUse{Language::English};

// A language's catalogue, read from the program's own copy the first time it is wanted.
struct LoadedCatalogue {
    std::once_flag once;
    Catalogue catalogue;
};

std::array<LoadedCatalogue, languageCount> loaded;

// The catalogue of the language in use; empty for English and for a catalogue that cannot be
// read (the catalogue tests keep that from being shipped), whose messages stay in English.
const Catalogue& catalogueInUse() {
    const Language language = inUse.load();
    LoadedCatalogue& entry = loaded[static_cast<std::size_t>(language)];
    std::call_once(entry.once, [&entry, language] {
        const auto file = readMoFile(embeddedCatalogue(languageInfo(language).catalogueName));
        if (file) {
            entry.catalogue = catalogueOf(*file);
        }
    });
    return entry.catalogue;
}

} // namespace

void useLanguage(Language language) {
    inUse.store(language);
}

Language languageInUse() {
    return inUse.load();
}

std::string_view tr(std::string_view english) {
    return translationOf(catalogueInUse(), english).value_or(english);
}

std::string_view trn(std::string_view singular, std::string_view plural, std::uint64_t count) {
    const std::size_t form = languageInfo(languageInUse()).pluralRule(count);
    if (const auto translated = pluralTranslationOf(catalogueInUse(), singular, form)) {
        return *translated;
    }
    return count == 1 ? singular : plural;
}

std::string groupedNumber(std::uint64_t number) {
    return groupedNumberIn(languageInUse(), number);
}

std::string decimalNumber(double value, int decimals) {
    return decimalNumberIn(languageInUse(), value, decimals);
}

std::string_view shortYes() {
    return shortYesIn(languageInUse());
}

std::string yesNoChoice() {
    return yesNoChoiceIn(languageInUse());
}

bool meansYes(std::string_view answer) {
    return meansYesIn(languageInUse(), answer);
}

std::string clauses(std::span<const std::string> parts) {
    std::string text;
    for (const std::string& part : parts) {
        text = text.empty() ? part
                            : text::filled(
                                  // TRANSLATORS: joins the clauses of one sentence: reasons, or
                                  // what a repair does, "the blanks removed; the comment removed".
                                  tr("{clauses}; {clause}"), {{"clauses", text}, {"clause", part}});
    }
    return text;
}

std::string dateAndTime(const std::tm& time) {
    return dateTimeIn(languageInUse(), time);
}

std::string listed(std::span<const std::string> parts) {
    std::string text;
    const std::string_view lastJoin = languageInfo(languageInUse()).listLastJoin;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        text += i == 0 ? "" : (i + 1 == parts.size() ? lastJoin : ", ");
        text += parts[i];
    }
    return text;
}

} // namespace tolvane::language
