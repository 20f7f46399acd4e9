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
