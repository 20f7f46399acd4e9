#pragma once
// Texts put together at compile time from words and constants, for tables of texts that state a
// constant: the figure comes from the constant, so the text cannot go stale when it changes.
//     constexpr auto promise = fixedText("waits ", startUpWait, " ms");   // "waits 500 ms"

#include <array>
#include <concepts>
#include <cstddef>
#include <stdexcept>
#include <string_view>
#include <type_traits>

namespace tolvane::text {

// A number written with at least `leastDecimals` digits after the point and no more than it
// needs, up to six: {2.0f, 1} is "2.0", {0.5f} is "0.5", {3.0f} is "3".
struct Decimal {
    double value = 0.0;
    int leastDecimals = 0;
};

template <std::size_t Capacity>
class FixedText {
  public:
    constexpr void append(std::string_view part) {
        for (const char c : part) {
            push(c);
        }
    }
    constexpr void append(std::integral auto value) {
        unsigned long long magnitude = static_cast<unsigned long long>(value);
        if constexpr (std::is_signed_v<decltype(value)>) {
            if (value < 0) {
                push('-');
                magnitude = 0ULL - magnitude;
            }
        }
        std::array<char, 24> digits{};
        std::size_t count = 0;
        do {
            digits[count++] = static_cast<char>('0' + magnitude % 10);
            magnitude /= 10;
        } while (magnitude != 0);
        while (count > 0) {
            push(digits[--count]);
        }
    }
    constexpr void append(Decimal number) {
        constexpr int mostDecimals = 6;
        constexpr long long scale = 1'000'000; // 10 to the most decimals
        double value = number.value;
        if (value < 0.0) {
            push('-');
            value = -value;
        }
        // Rounded once to the most decimals, so that 0.1 is "0.1", not its binary expansion.
        const auto scaled = static_cast<long long>(value * static_cast<double>(scale) + 0.5);
        append(scaled / scale);
        long long fraction = scaled % scale;
        int decimals = mostDecimals;
        while (decimals > number.leastDecimals && fraction % 10 == 0) {
            fraction /= 10;
            --decimals;
        }
        if (decimals == 0) {
            return;
        }
        push('.');
        std::array<char, mostDecimals> digits{};
        for (int digit = decimals - 1; digit >= 0; --digit) {
            digits[static_cast<std::size_t>(digit)] = static_cast<char>('0' + fraction % 10);
            fraction /= 10;
        }
        for (int digit = 0; digit < decimals; ++digit) {
            push(digits[static_cast<std::size_t>(digit)]);
        }
    }

    constexpr std::string_view view() const { return {chars_.data(), size_}; }

  private:
    constexpr void push(char c) {
        if (size_ == Capacity) {
            throw std::length_error("a fixed text longer than its capacity");
        }
        chars_[size_++] = c;
    }

    std::array<char, Capacity> chars_{};
    std::size_t size_ = 0;
};

// The parts one after the other: texts, whole numbers and decimals.
template <std::size_t Capacity = 320, typename... Parts>
constexpr FixedText<Capacity> fixedText(const Parts&... parts) {
    FixedText<Capacity> text;
    (text.append(parts), ...);
    return text;
}

} // namespace tolvane::text
