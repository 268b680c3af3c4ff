#pragma once
// A particle system's random-colour setting: each particle is born with the
// colour of a uniform draw in 0..1 on a stepped gradient, whose key i holds
// its colour from the previous key's time (exclusive) up to its own time.
// Keys at (i + 1) / n for n colours give each colour a chance of 1 / n.
#include <vector>

#include "platform/math/Math.h"

class Random;

struct RandomGradientColor {
    struct Key {
        math::Vec4 color;
        float time;  // 0..1: the end of the key's step
    };
    std::vector<Key> keys;  // in ascending order of time

    // The colour of the first key whose time is at or after `time`; the last
    // key's past the end. Transparent black when there are no keys.
    math::Vec4 Evaluate(float time) const;
    // One unit draw from `random`, evaluated.
    math::Vec4 Draw(Random& random) const;
};
