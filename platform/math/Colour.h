#pragma once
// Contrast between sRGB colours (components 0..1 as authored), after the
// web's accessibility rules: relative luminance, and the contrast ratio of
// two colours from 1 (the same) to 21 (black on white).
#include "platform/math/Math.h"

namespace math {

// Dark ink and light ink for text or numbers drawn on a coloured face.
inline constexpr Vec3 kDarkInk{0.08f, 0.06f, 0.05f};
inline constexpr Vec3 kLightInk{1.0f, 1.0f, 1.0f};

float RelativeLuminance(Vec3 srgb);
float ContrastRatio(Vec3 a, Vec3 b);
// kDarkInk or kLightInk, whichever stands out more from `face`.
Vec3 ReadableInk(Vec3 face);

}  // namespace math
