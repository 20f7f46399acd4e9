#pragma once
// The kinds of pass the benchmarks time, shared by the plugin's runs and the floor's.

namespace bench {

enum class PassKind {
    Active,      // active, the wind already at the wanted speed, no re-aim, no hint
    ActiveReaim, // the same, and the wind re-aimed at the target on every pass
    Inactive,    // no target point set: the first gate fails
};

} // namespace bench
