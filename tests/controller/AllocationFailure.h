#pragma once
// Makes one later heap allocation of a given size fail, the way a settings lookup fails when
// it cannot get memory for its key. This test program replaces the global operator new.

#include <cstddef>

namespace allocation_failure {

enum class Failure { BadAlloc, NonStandard };

// The next allocation of exactly `size` bytes throws (std::bad_alloc, or an int).
void failNextAllocationOf(std::size_t size, Failure failure = Failure::BadAlloc);

// Whether the armed failure has not happened yet.
bool armed();

} // namespace allocation_failure
