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

} // namespace

const NativeInfo* findNative(std::uint64_t hash) {
    return findIf([hash](const NativeInfo& info) { return info.hash == hash; });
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
