#pragma once
// A whole-number range with both ends included; designer data keeps min <= max.
#include <cstdint>

struct RangeInt {
    std::int32_t min = 0;
    std::int32_t max = 0;

    RangeInt() = default;
    RangeInt(std::int32_t min, std::int32_t max) : min(min), max(max) {}

    // One draw of the engine's generator over [min, max]; min when max < min.
    // The ends may be the extremes of 32 bits: the draw never overflows.
    std::int32_t RandomValue() const;
};
