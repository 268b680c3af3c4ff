#pragma once
// A float range with both ends included.

struct FloatRange {
    float min = 0.0f;
    float max = 0.0f;

    FloatRange() = default;
    FloatRange(float min, float max) : min(min), max(max) {}

    // One draw of the engine's generator: min + (max - min) * u, so a range
    // given the wrong way round still draws between its ends.
    float RandomValue() const;
};
