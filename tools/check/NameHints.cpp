/*
 * Answers questions about setting names from the built-in table: the two predicates by looking up
 * a row, the suggestion by comparing against every name in it.
 */
#include "NameHints.h"

#include "SettingsTable.h"

#include <algorithm>
#include <array>

namespace tolvane::check {

bool isStoredOnlySetting(std::string_view name) {
    const BuiltInSetting* row = findBuiltIn(name);
    // A name without a row is neither stored-only nor read.
    return row != nullptr && row->use == SettingUse::StoredOnly;
}

bool isReadSetting(std::string_view name) {
    const BuiltInSetting* row = findBuiltIn(name);
    return row != nullptr && row->use == SettingUse::Read;
}

std::optional<std::string_view> nearestKnownName(std::string_view name) {
    std::array<std::string_view, settingsTable.size()> names;
    std::ranges::transform(settingsTable, names.begin(), &BuiltInSetting::name);
    return nearestName(name, names);
}

} // namespace tolvane::check
