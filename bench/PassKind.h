#pragma once
// The kinds of pass the benchmarks time, shared by the plugin's runs and the floor script.

#include <string_view>

namespace tolvane::bench {

enum class PassKind {
    Active,      // active, the wind already at the wanted speed, no re-aim, no hint
    ActiveReaim, // the same, and the wind re-aimed at the target on every pass
    Inactive,    // no target point set: the first gate fails
};

// "active", "active-reaim" or "inactive".
constexpr std::string_view passName(PassKind kind) {
    switch (kind) {
    case PassKind::Active:
        return "active";
    case PassKind::ActiveReaim:
        return "active-reaim";
    case PassKind::Inactive:
        return "inactive";
    }
    return "?";
}

} // namespace tolvane::bench
