#pragma once
// Paths of fields in a scenario file, as its findings name them: "targets[0].set".

#include <string>
#include <string_view>

namespace tolvane::sim {

// The element `index` of the array at `field`: "field[index]".
inline std::string indexedField(std::string_view field, std::size_t index) {
    return std::string(field) + "[" + std::to_string(index) + "]";
}

// The member `key` of the object at `field`; the top level's members are named alone.
inline std::string memberField(std::string_view field, std::string_view key) {
    return field.empty() ? std::string(key) : std::string(field) + "." + std::string(key);
}

} // namespace tolvane::sim
