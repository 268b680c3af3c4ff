/*
 * Replaces the global allocation operators so that code between Start and Stop can be measured.
 * Each operator new here passes through Count, which adds to the total only while the flag is on.
 * The deletes leave the total alone, so it is a number of allocations, not of live blocks.
 */
#include "tests/alloc/AllocationCounter.h"

#include <algorithm>
#include <cstdlib>
#include <new>

namespace {

bool g_counting = false;
std::uint64_t g_allocations = 0;

void* Allocate(std::size_t size) {
    allocation_counter::Count();
    // malloc may return null for zero bytes, which would look like a failure here, so one byte is
    // requested instead.
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
    allocation_counter::Count();
    // aligned_alloc wants a whole number of alignments, and at least one.
    const auto align = static_cast<std::size_t>(alignment);
    // Rounds up: 20 bytes at alignment 16 give 35 / 16 * 16 = 32, and 0 bytes give 16.
    if (void* p = std::aligned_alloc(align, (std::max<std::size_t>(size, 1) + align - 1) / align * align)) return p;
    throw std::bad_alloc();
}

}  // namespace

namespace allocation_counter {

void Start() {
    g_allocations = 0;
    g_counting = true;
}

std::uint64_t Stop() {
    g_counting = false;
    return g_allocations;
}

void Count() {
    if (g_counting) ++g_allocations;
}

}  // namespace allocation_counter

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, std::align_val_t alignment) { return AllocateAligned(size, alignment); }
void* operator new[](std::size_t size, std::align_val_t alignment) { return AllocateAligned(size, alignment); }
// free takes blocks from both malloc and aligned_alloc, and ignores null, so every form of delete
// can share it.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
