// Every form of operator new and delete, replaced together so that each allocation is counted
// and every delete frees what its new took: all of it from malloc and aligned_alloc, all of it
// returned with free. The benchmarks run on one thread (the script runs on a context of the same
// thread), so a plain counter suffices and adds no atomic operation to what is measured.
#include "AllocationCount.h"

#include <cstddef>
#include <cstdlib>
#include <new>

namespace {

std::uint64_t allocations = 0;

void* allocateOrNull(std::size_t size, std::size_t alignment) {
    ++allocations;
    const std::size_t bytes = size == 0 ? 1 : size;
    if (alignment <= alignof(std::max_align_t)) {
        return std::malloc(bytes);
    }
    // aligned_alloc wants a size that is a multiple of the alignment.
    return std::aligned_alloc(alignment, (bytes + alignment - 1) / alignment * alignment);
}

void* allocate(std::size_t size, std::size_t alignment) {
    for (;;) {
        if (void* memory = allocateOrNull(size, alignment)) {
            return memory;
        }
        const std::new_handler handler = std::get_new_handler();
        if (handler == nullptr) {
            throw std::bad_alloc{};
        }
        handler();
    }
}

void* allocateNoThrow(std::size_t size, std::size_t alignment) noexcept {
    try {
        return allocate(size, alignment);
    } catch (...) {
        return nullptr;
    }
}

constexpr std::size_t plain = alignof(std::max_align_t);

std::size_t sizeOf(std::align_val_t alignment) {
    return static_cast<std::size_t>(alignment);
}

} // namespace

namespace tolvane::bench {

std::uint64_t allocationCount() {
    return allocations;
}

} // namespace tolvane::bench

void* operator new(std::size_t size) {
    return allocate(size, plain);
}
void* operator new[](std::size_t size) {
    return allocate(size, plain);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return allocateNoThrow(size, plain);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return allocateNoThrow(size, plain);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return allocate(size, sizeOf(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return allocate(size, sizeOf(alignment));
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return allocateNoThrow(size, sizeOf(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return allocateNoThrow(size, sizeOf(alignment));
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(memory);
}
