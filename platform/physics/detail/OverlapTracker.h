#pragma once
// Turns the pairs of colliders that overlap at each step into contact
// begins: pairs that overlap now and did not at the previous step. A pair is
// named by the entry serials of its two colliders, so a collider that left
// the world and came back starts afresh. Keeps its buffers between steps:
// after warm-up it allocates nothing.
#include <cstdint>
#include <span>
#include <vector>

class Collider;

namespace physics::detail {

class OverlapTracker {
public:
    struct Pair {
        std::uint64_t key;  // lower serial in the high half, higher serial in the low half
        Collider* first;    // the collider with the lower serial
        Collider* second;
        std::uint32_t firstSerial() const { return static_cast<std::uint32_t>(key >> 32); }
        std::uint32_t secondSerial() const { return static_cast<std::uint32_t>(key); }
    };

    // With room for more overlapping pairs than a board has (16 in an hour of
    // play), so that the busiest step of a session does not allocate either.
    OverlapTracker();

    void BeginStep() { _current.clear(); }
    // Once or more per overlapping pair in this step, in any order.
    void Add(Collider& a, std::uint32_t serialA, Collider& b, std::uint32_t serialB);
    // The pairs that began this step, ordered by key (by the first collider's
    // entry into the world, then the second's). Valid until the next BeginStep.
    std::span<const Pair> FinishStep();

private:
    std::vector<Pair> _current;
    std::vector<Pair> _previous;
    std::vector<Pair> _begun;
};

}  // namespace physics::detail
