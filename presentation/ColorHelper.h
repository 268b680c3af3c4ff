#pragma once
// Colour adjustments in HSV space, with hue, saturation and value each in
// 0..1 (hue as a share of the full circle). Every operation that converts
// back from HSV leaves the result unclamped (values above 1 stay, for
// high-dynamic-range colours) and returns alpha 1, whatever the input's
// alpha; only ColorWithAlpha keeps red, green and blue as they are.
#include <span>

#include "platform/math/Math.h"
#include "platform/render/RandomGradientColor.h"

class ColorHelper {
public:
    // A random-colour setting for a particle system's randomStartColor:
    // keys at (i + 1) / n for the n colours, in their order.
    static RandomGradientColor GradientColor(std::span<const math::Vec4> colors);

    // (hue, saturation, value).
    static math::Vec3 HSV(math::Vec4 color);
    // The hue wraps round: Normalized(hue + addedHue).
    static math::Vec4 ColorByAddingHue(math::Vec4 color, float addedHue);
    // The sum is not limited.
    static math::Vec4 ColorByAddingSaturation(math::Vec4 color, float addedSaturation);
    // The sum is not limited.
    static math::Vec4 ColorByAddingValue(math::Vec4 color, float addedValue);
    // The colour's saturation with the given hue and value.
    static math::Vec4 ColorByOverriding(math::Vec4 color, float hue, float value);
    static math::Vec4 ColorWithSaturation(math::Vec4 color, float saturation);
    static math::Vec4 ColorWithValue(math::Vec4 color, float value);
    static math::Vec4 ColorWithAlpha(math::Vec4 color, float alpha);

    // The fractional part, in 0..1: 1.25 -> 0.25, -0.25 -> 0.75, 1 -> 0.
    static float Normalized(float value);

private:
    static math::Vec4 FromHSV(math::Vec3 hsv);
};
