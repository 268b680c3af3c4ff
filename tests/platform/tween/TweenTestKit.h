#pragma once
// Helpers shared by the animation tests: running a headless engine up to a
// point in time, comparing vectors, and a UI-like component whose values an
// animation can change through the value-target interface.
#include <cmath>
#include <cstdint>

#include <gtest/gtest.h>

#include "platform/backends/headless/HeadlessEngine.h"
#include "platform/tween/Tween.h"

// Runs whole frames until `seconds` of real time have passed since the
// engine was made (frame count times frame length).
inline void RunUntil(HeadlessEngine& headless, float seconds) {
    const auto frames = static_cast<std::int64_t>(std::lround(seconds / headless.frameSeconds()));
    while (headless.clock().frameCount() < frames) headless.RunFrame();
}

inline void ExpectNear(math::Vec3 actual, math::Vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A panel with an alpha and a rect position, as the UI components will have.
class FakePanel : public Component, public TweenValueTarget {
public:
    float alpha = 1.0f;
    math::Vec2 anchoredPosition{0.0f};

    math::Vec2 GetTweenValue(TweenChannel channel) const override {
        return channel == TweenChannel::Alpha ? math::Vec2(alpha, 0.0f) : anchoredPosition;
    }
    void SetTweenValue(TweenChannel channel, math::Vec2 value) override {
        if (channel == TweenChannel::Alpha) {
            alpha = value.x;
        } else {
            anchoredPosition = value;
        }
    }
    const void* tweenIdentity() const override { return static_cast<const Component*>(this); }
};
