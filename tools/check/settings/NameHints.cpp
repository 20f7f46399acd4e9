#include "NameHints.h"

#include "SettingsTable.h"

#include <algorithm>
#include <array>
#include <span>

namespace tolvane::check {

bool isStoredOnlySetting(std::string_view name) {
    const BuiltInSetting* row = findBuiltIn(name);
    return row != nullptr && row->use == SettingUse::StoredOnly;
}

bool isReadSetting(std::string_view name) {
    const BuiltInSetting* row = findBuiltIn(name);
    return row != nullptr && row->use == SettingUse::Read;
}

std::optional<std::string_view> nearestKnownName(std::string_view name) {
    // A name cannot be nearer to another than their lengths differ: only those that may be within
    // reach are measured, so a long line costs no more than a short one.
    std::array<std::string_view, settingsTable.size()> names;
    std::size_t count = 0;
    const std::size_t reach = allowedDistance(name);
    for (const BuiltInSetting& row : settingsTable) {
        const std::size_t longer = std::max(row.name.size(), name.size());
        const std::size_t shorter = std::min(row.name.size(), name.size());
        if (longer - shorter <= reach) {
            names[count++] = row.name;
        }
    }
    return nearestName(name, std::span<const std::string_view>(names.data(), count));
}

} // namespace tolvane::check
