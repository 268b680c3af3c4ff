#pragma once
// What an animation may change besides a transform: one value per named
// channel of some other thing (a rect's anchored position, a panel's alpha,
// an image's fill). The UI components implement this; the animation service
// reads the channel when an animation starts and writes it every update.
#include <cstdint>

#include "platform/math/Math.h"

enum class TweenChannel : std::uint8_t {
    AnchoredPosition,  // two values: a rect's anchored position
    SizeDelta,         // two values: a rect's size
    Alpha,             // one value: a panel's alpha
    FillAmount,        // one value: an image's fill
};

class TweenValueTarget {
public:
    // One-value channels use x; their y is ignored on read and 0 on write.
    virtual math::Vec2 GetTweenValue(TweenChannel channel) const = 0;
    virtual void SetTweenValue(TweenChannel channel, math::Vec2 value) = 0;

    // The address the target's animations are known by: tween::Kill(target)
    // and the engine's clean-up match it. A component returns itself as a
    // Component* (`return static_cast<const Component*>(this);`), so its
    // animations end when its object leaves the scene; an address that differs
    // from the component's would leave them writing to a freed target.
    virtual const void* tweenIdentity() const = 0;

protected:
    ~TweenValueTarget() = default;
};
