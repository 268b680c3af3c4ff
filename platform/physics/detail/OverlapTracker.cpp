/*
 * Gathers a step's overlapping pairs, then sorts them and subtracts the previous step's list to
 * leave those that just began.
 */
#include "platform/physics/detail/OverlapTracker.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace physics::detail {

namespace {

constexpr std::size_t kPairsReserved = 64;

}  // namespace

OverlapTracker::OverlapTracker() {
    _current.reserve(kPairsReserved);
    _previous.reserve(kPairsReserved);
    _begun.reserve(kPairsReserved);
}

void OverlapTracker::Add(Collider& a, std::uint32_t serialA, Collider& b, std::uint32_t serialB) {
    // Serials 7 and 3 give the same key in either argument order: 3 in the high half, 7 in the
    // low.
    if (serialA < serialB) {
        _current.push_back({(std::uint64_t{serialA} << 32) | serialB, &a, &b});
    } else {
        _current.push_back({(std::uint64_t{serialB} << 32) | serialA, &b, &a});
    }
}

std::span<const OverlapTracker::Pair> OverlapTracker::FinishStep() {
    const auto byKey = [](const Pair& x, const Pair& y) { return x.key < y.key; };
    const auto sameKey = [](const Pair& x, const Pair& y) { return x.key == y.key; };
    std::sort(_current.begin(), _current.end(), byKey);
    // A pair listed twice now but once in `_previous` would survive the difference as a false
    // begin.
    _current.erase(std::unique(_current.begin(), _current.end(), sameKey), _current.end());
    _begun.clear();
    std::set_difference(_current.begin(), _current.end(), _previous.begin(), _previous.end(),
                        std::back_inserter(_begun), byKey);
    // `_previous` stays sorted for the next difference; `_current` now holds the older list, so
    // BeginStep must clear it before the next Add.
    std::swap(_current, _previous);
    return _begun;
}

}  // namespace physics::detail
