#pragma once
// A small deterministic random source (SplitMix64): the same seed gives the same numbers on
// every system and compiler, which the standard library's distributions do not promise.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>

namespace tolvane::explore {

class Random {
  public:
    explicit Random(std::uint64_t seed) : state_(seed) {}

    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EB;
        return z ^ (z >> 31);
    }

    // A whole number from `lowest` to `highest`, both included.
    std::int64_t between(std::int64_t lowest, std::int64_t highest) {
        const auto span = static_cast<std::uint64_t>(highest - lowest) + 1;
        return lowest + static_cast<std::int64_t>(span == 0 ? next() : next() % span);
    }

    // True with probability `percent` in 100.
    bool chance(int percent) { return between(0, 99) < percent; }

    // A number from 0 up to (not including) 1.
    double unit() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }

    template <typename T>
    const T& pick(std::span<const T> choices) {
        return choices[static_cast<std::size_t>(
            between(0, static_cast<std::int64_t>(choices.size()) - 1))];
    }
    template <typename T>
    T pick(std::initializer_list<T> choices) {
        return pick(std::span<const T>(choices.begin(), choices.size()));
    }

  private:
    std::uint64_t state_;
};

// The seed of run `index` of an exploration that began from `seed`.
inline std::uint64_t runSeed(std::uint64_t seed, std::uint64_t index) {
    Random mixer(seed ^ (index * 0xD1B54A32D192ED03));
    return mixer.next();
}

} // namespace tolvane::explore
