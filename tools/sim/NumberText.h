#pragma once
// Numbers as text, the same bytes on every system: fixed decimals, '.' as the decimal point,
// no locale involved.

#include "Scenario.h"

#include <cstdint>
#include <string>

namespace tolvane::simtool {

// The value with exactly `decimals` digits after the point ("-0.000" is written "0.000").
std::string fixed(double value, int decimals);

// Virtual milliseconds as seconds with three decimals, e.g. 12345 -> "12.345".
std::string seconds(sim::Millis at);

// A 64-bit word as 0x and sixteen upper-case hexadecimal digits.
std::string hex(std::uint64_t word);

} // namespace tolvane::simtool
