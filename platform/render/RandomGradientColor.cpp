/*
 * Turns one random number into a colour by searching the keys in order for the first step that
 * reaches it.
 */
#include "platform/render/RandomGradientColor.h"

#include "platform/services/Random.h"

math::Vec4 RandomGradientColor::Evaluate(float time) const {
    if (keys.empty()) return math::Vec4(0.0f);
    for (const Key& key : keys) {
        if (time <= key.time) return key.color;
    }
    return keys.back().color;
}

math::Vec4 RandomGradientColor::Draw(Random& random) const { return Evaluate(random.Value()); }
