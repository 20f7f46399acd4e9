#include "SpellingNote.h"

#include "SettingsTable.h"
#include "Translation.h"

#include <algorithm>

namespace tolvane::check {

std::string_view spellingRemark() {
    // TRANSLATORS: follows a setting's name that the plugin itself misspells, such as
    // "EnalbeHintWind", so that the reader does not take it for a slip of the report's.
    return language::tr("(this is how the plugin spells it)");
}

SpellingNotes::SpellingNotes() {
    for (const BuiltInSetting& row : settingsTable) {
        if (row.spelling == NameSpelling::ThePlugins) {
            unsaid_.push_back(row.name);
        }
    }
}

std::string SpellingNotes::marked(std::string text) {
    std::size_t first = std::string::npos;
    auto remarked = unsaid_.end();
    for (auto name = unsaid_.begin(); name != unsaid_.end(); ++name) {
        const std::size_t at = text.find('"' + std::string(*name) + '"');
        if (at < first) {
            first = at;
            remarked = name;
        }
    }
    if (remarked == unsaid_.end()) {
        return text;
    }
    text.insert(first + remarked->size() + 2, " " + std::string(spellingRemark()));
    unsaid_.erase(remarked);
    return marked(std::move(text));
}

std::string_view SpellingNotes::forName(std::string_view name) {
    const auto found = std::ranges::find(unsaid_, name);
    if (found == unsaid_.end()) {
        return {};
    }
    unsaid_.erase(found);
    return spellingRemark();
}

} // namespace tolvane::check
