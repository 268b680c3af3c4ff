#pragma once
// Counts heap allocations. A program linked with coinboard_allocation_counter
// has the global operator new and delete (every form) replaced by ones on
// top of malloc and free that count while counting is on. For one thread;
// counts do not nest.
#include <cstdint>

namespace allocation_counter {

// Counting starts from zero.
void Start();
// Counting stops; returns the allocations since Start().
std::uint64_t Stop();
// Adds one while counting is on: for a library's own allocator hooks
// (Bullet's), which do not go through operator new.
void Count();

}  // namespace allocation_counter
