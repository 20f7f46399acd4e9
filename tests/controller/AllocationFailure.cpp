#include "AllocationFailure.h"

#include <cstdlib>
#include <new>

namespace allocation_failure {
namespace {
std::size_t failingSize = 0; // 0: nothing armed
Failure failingWith = Failure::BadAlloc;
} // namespace

void failNextAllocationOf(std::size_t size, Failure failure) {
    failingSize = size;
    failingWith = failure;
}

bool armed() {
    return failingSize != 0;
}

} // namespace allocation_failure

void* operator new(std::size_t size) {
    using namespace allocation_failure;
    if (failingSize != 0 && size == failingSize) {
        failingSize = 0;
        if (failingWith == Failure::NonStandard) {
            throw 42; // not derived from std::exception: carries no message
        }
        throw std::bad_alloc();
    }
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

// The other forms route through the two above, so every allocation of the program is seen and
// every block goes back the way it came.
void* operator new[](std::size_t size) {
    return operator new(size);
}
void operator delete[](void* memory) noexcept {
    operator delete(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    operator delete(memory);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return operator new(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return operator new(size, std::nothrow);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept {
    operator delete(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept {
    operator delete(memory);
}
