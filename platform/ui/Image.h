#pragma once
// A picture on a UI element: its sprite stretched over the element's rect
// and tinted by `colour`, or a plain rectangle of the colour when no sprite
// is named. It covers the rect from the left edge up to fillAmount() of its
// width (a progress bar), or with a radial fill the share of a turn
// clockwise from the top (a timer); the hit test uses the whole rect.
#include <string>

#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/tween/TweenValueTarget.h"

enum class ImageFill { Horizontal, Radial };

// Animated through its fill amount.
class Image : public Component, public TweenValueTarget {
public:
    math::Vec4 colour{1.0f};  // red, green, blue, alpha, each 0..1
    std::string sprite;       // the renderer's sprite name; empty: none
    bool takesTouches = true;  // the pointer hits it, and stops at it
    float cornerRadius = 0.0f;  // canvas units: rounded corners (half the height: a pill)
    ImageFill fill = ImageFill::Horizontal;

    // Share of the width shown, 0..1. Set values are kept within 0..1 (NaN
    // gives 0), so an overshooting ease does not overfill.
    float fillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount);

    math::Vec2 GetTweenValue(TweenChannel channel) const override;
    void SetTweenValue(TweenChannel channel, math::Vec2 value) override;
    const void* tweenIdentity() const override { return static_cast<const Component*>(this); }

private:
    float _fillAmount = 1.0f;
};
