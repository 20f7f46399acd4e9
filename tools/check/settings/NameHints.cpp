#include "NameHints.h"

#include "LineText.h"
#include "SettingsTable.h"
#include "TextFormat.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <span>
#include <string>

namespace tolvane::check {

bool isStoredOnlySetting(std::string_view name) {
    const BuiltInSetting* row = findBuiltIn(name);
    return row != nullptr && row->use == SettingUse::StoredOnly;
}

bool isReadSetting(std::string_view name) {
    const BuiltInSetting* row = findBuiltIn(name);
    return row != nullptr && row->use == SettingUse::Read;
}

const BuiltInSetting* spelledSetting(std::string_view name) {
    std::string compact;
    std::ranges::copy_if(name, std::back_inserter(compact),
                         [](char byte) { return !isBlank(byte); });
    const auto found = std::ranges::find_if(settingsTable, [&](const BuiltInSetting& row) {
        return std::ranges::equal(row.name, compact, {}, text::lowerAscii, text::lowerAscii);
    });
    return found == settingsTable.end() ? nullptr : &*found;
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
