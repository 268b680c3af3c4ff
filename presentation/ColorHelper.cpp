/*
 * Adjusts colours by splitting them into hue, saturation and value, replacing or shifting some of
 * these and converting back. The methods keep no state; the adjustments, apart from the alpha one,
 * share a single pair of conversions, and hues are wrapped by one helper on the way in and out.
 */
#include "presentation/ColorHelper.h"

#include <algorithm>
#include <cmath>

RandomGradientColor ColorHelper::GradientColor(std::span<const math::Vec4> colors) {
    RandomGradientColor gradient;
    const float count = static_cast<float>(colors.size());
    for (std::size_t i = 0; i < colors.size(); ++i) {
        // Four colours get keys at 0.25, 0.5, 0.75 and 1, so the last one sits at 1. An empty span
        // gives no keys and never reaches the division.
        gradient.keys.push_back({colors[i], static_cast<float>(i + 1) / count});
    }
    return gradient;
}

math::Vec3 ColorHelper::HSV(math::Vec4 color) {
    const float max = std::max({color.r, color.g, color.b});
    const float min = std::min({color.r, color.g, color.b});
    const float delta = max - min;
    const float saturation = max > 0.0f ? delta / max : 0.0f;
    // Greys have no hue and would divide by zero below. They report hue 0, so adding saturation to
    // a grey tints it red.
    if (delta <= 0.0f) return {0.0f, saturation, max};
    float sector;  // 0..6 round the circle, red at 0
    if (max == color.r) {
        // Negative when blue exceeds green: (1, 0, 0.5) gives -0.5, which the wrap at the end
        // turns from -0.083 into 0.917.
        sector = (color.g - color.b) / delta;
    } else if (max == color.g) {
        sector = 2.0f + (color.b - color.r) / delta;
    } else {
        sector = 4.0f + (color.r - color.g) / delta;
    }
    return {Normalized(sector / 6.0f), saturation, max};
}

math::Vec4 ColorHelper::FromHSV(math::Vec3 hsv) {
    const float hue = Normalized(hsv.x) * 6.0f;
    const float s = hsv.y;
    const float v = hsv.z;
    const float sector = std::floor(hue);
    const float f = hue - sector;
    // Within a sector p is the lowest channel, q falls and t rises. Hue 0.25 becomes 1.5, so
    // sector 1 with f = 0.5; at full saturation and value that is (0.5, 1, 0).
    const float p = v * (1.0f - s);
    const float q = v * (1.0f - s * f);
    const float t = v * (1.0f - s * (1.0f - f));
    // Normalized keeps the hue below 1, so the sector is 0..5 (NaN takes 0).
    switch (std::isfinite(sector) ? static_cast<int>(sector) : 0) {
        case 0: return {v, t, p, 1.0f};
        case 1: return {q, v, p, 1.0f};
        case 2: return {p, v, t, 1.0f};
        case 3: return {p, q, v, 1.0f};
        case 4: return {t, p, v, 1.0f};
        default: return {v, p, q, 1.0f};
    }
}

math::Vec4 ColorHelper::ColorByAddingHue(math::Vec4 color, float addedHue) {
    const math::Vec3 hsv = HSV(color);
    return FromHSV({Normalized(hsv.x + addedHue), hsv.y, hsv.z});
}

math::Vec4 ColorHelper::ColorByAddingSaturation(math::Vec4 color, float addedSaturation) {
    const math::Vec3 hsv = HSV(color);
    return FromHSV({hsv.x, hsv.y + addedSaturation, hsv.z});
}

math::Vec4 ColorHelper::ColorByAddingValue(math::Vec4 color, float addedValue) {
    const math::Vec3 hsv = HSV(color);
    return FromHSV({hsv.x, hsv.y, hsv.z + addedValue});
}

math::Vec4 ColorHelper::ColorByOverriding(math::Vec4 color, float hue, float value) {
    return FromHSV({hue, HSV(color).y, value});
}

math::Vec4 ColorHelper::ColorWithSaturation(math::Vec4 color, float saturation) {
    const math::Vec3 hsv = HSV(color);
    return FromHSV({hsv.x, saturation, hsv.z});
}

math::Vec4 ColorHelper::ColorWithValue(math::Vec4 color, float value) {
    const math::Vec3 hsv = HSV(color);
    return FromHSV({hsv.x, hsv.y, value});
}

math::Vec4 ColorHelper::ColorWithAlpha(math::Vec4 color, float alpha) { return {color.r, color.g, color.b, alpha}; }

float ColorHelper::Normalized(float value) {
    // In float, a tiny negative such as -1e-9 becomes exactly 1 here, and the floor then takes it
    // to 0; the floor alone would return 1, past the end of the range.
    if (value < 0.0f) value += 1.0f;
    // The floor stays a float: an integer would overflow for large values.
    return value - std::floor(value);
}
