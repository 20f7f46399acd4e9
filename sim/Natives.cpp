#include "Natives.h"

#include "NativeHashes.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace tolvane::sim {
namespace {

namespace h = native_hash;

constexpr std::array catalogue{
    NativeInfo{"getPlayerCharacter", h::getPlayerCharacter, 0},
    NativeInfo{"getEntityPosition", h::getEntityPosition, 3},
    NativeInfo{"getTargetPoint", h::getTargetPoint, 0},
    NativeInfo{"isTargetPointSet", h::isTargetPointSet, 0},
    NativeInfo{"isMissionActive", h::isMissionActive, 0},
    NativeInfo{"isRadarHidden", h::isRadarHidden, 0},
    NativeInfo{"getWindSpeed", h::getWindSpeed, 0},
    NativeInfo{"setWindSpeed", h::setWindSpeed, 1},
    NativeInfo{"setWindDirection", h::setWindDirection, 1},
    NativeInfo{"readTimerA", h::readTimerA, 0},
    NativeInfo{"setTimerA", h::setTimerA, 1},
    NativeInfo{"readTimerB", h::readTimerB, 0},
    NativeInfo{"setTimerB", h::setTimerB, 1},
    NativeInfo{"hashName", h::hashName, 1},
    NativeInfo{"isControlJustPressed", h::isControlJustPressed, 2},
    NativeInfo{"makeLiteralText", h::makeLiteralText, 3},
    NativeInfo{"displayTextStep1", h::displayTextStep1, 1},
    NativeInfo{"displayTextStep2", h::displayTextStep2, 0},
    NativeInfo{"displayTextStep3", h::displayTextStep3, 0},
};

template <typename Predicate>
const NativeInfo* findIf(Predicate predicate) {
    const auto* found = std::find_if(catalogue.begin(), catalogue.end(), predicate);
    return found == catalogue.end() ? nullptr : found;
}

// The catalogue's entries in the order of their hashes: every game call looks one up.
constexpr std::array<const NativeInfo*, catalogue.size()> byHash = [] {
    std::array<const NativeInfo*, catalogue.size()> entries{};
    for (std::size_t index = 0; index < catalogue.size(); ++index) {
        entries[index] = &catalogue[index];
    }
    std::sort(entries.begin(), entries.end(),
              [](const NativeInfo* a, const NativeInfo* b) { return a->hash < b->hash; });
    return entries;
}();

} // namespace

std::span<const NativeInfo> natives() {
    return catalogue;
}

const NativeInfo* findNative(std::uint64_t hash) {
    const auto* found = std::lower_bound(
        byHash.begin(), byHash.end(), hash,
        [](const NativeInfo* entry, std::uint64_t wanted) { return entry->hash < wanted; });
    return found == byHash.end() || (*found)->hash != hash ? nullptr : *found;
}

const NativeInfo* findNative(std::string_view name) {
    return findIf([name](const NativeInfo& info) { return info.name == name; });
}

std::string hexWord(std::uint64_t word) {
    std::array<char, 19> digits{};
    std::snprintf(digits.data(), digits.size(), "0x%016llX", static_cast<unsigned long long>(word));
    return digits.data();
}

std::string describeNative(std::uint64_t hash) {
    const NativeInfo* native = findNative(hash);
    return native == nullptr ? hexWord(hash)
                             : std::string(native->name) + " (" + hexWord(hash) + ")";
}

} // namespace tolvane::sim
