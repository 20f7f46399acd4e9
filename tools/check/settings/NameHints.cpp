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

namespace {

constexpr char lowerCase(char byte) {
    return byte >= 'A' && byte <= 'Z' ? static_cast<char>(byte - 'A' + 'a') : byte;
}

// No two built-in names are the same but for the case of their letters: a name spelt exactly as
// one of them is spelt as no other.
consteval bool namesDifferBeyondCase() {
    for (std::size_t i = 0; i < settingsTable.size(); ++i) {
        for (std::size_t j = i + 1; j < settingsTable.size(); ++j) {
            if (std::ranges::equal(settingsTable[i].name, settingsTable[j].name, {}, lowerCase,
                                   lowerCase)) {
                return false;
            }
        }
    }
    return true;
}
static_assert(namesDifferBeyondCase());

} // namespace

bool isStoredOnlySetting(std::string_view name) {
    const BuiltInSetting* row = findBuiltIn(name);
    return row != nullptr && row->use == SettingUse::StoredOnly;
}

bool isReadSetting(std::string_view name) {
    const BuiltInSetting* row = findBuiltIn(name);
    return row != nullptr && row->use == SettingUse::Read;
}

const BuiltInSetting* spelledSetting(std::string_view name) {
    if (const BuiltInSetting* exact = findBuiltIn(name)) {
        return exact; // the one setting so spelt in any case, as names differ beyond case
    }
    // Most names hold no blank: they are compared as they are, without a copy.
    std::string withoutBlanks;
    std::string_view compact = name;
    if (std::ranges::any_of(name, isBlank)) {
        std::ranges::copy_if(name, std::back_inserter(withoutBlanks),
                             [](char byte) { return !isBlank(byte); });
        compact = withoutBlanks;
    }
    const auto found = std::ranges::find_if(settingsTable, [&](const BuiltInSetting& row) {
        return row.name.size() == compact.size() &&
               std::ranges::equal(row.name, compact, {}, text::lowerAscii, text::lowerAscii);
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
