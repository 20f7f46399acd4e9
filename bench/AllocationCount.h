#pragma once
// Counts the heap allocations of the benchmark program: its operator new, in every form, is
// replaced by one that counts and takes its memory from malloc.

#include <cstdint>

namespace tolvane::bench {

// Allocations made through any form of operator new since the program started.
std::uint64_t allocationCount();

} // namespace tolvane::bench
