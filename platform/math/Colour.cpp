/*
 * Picks dark or light ink for a face by comparing contrast ratios built on linearised luminance.
 */
#include "platform/math/Colour.h"

#include <algorithm>
#include <cmath>

namespace math {

namespace {

float Linear(float channel) {
    return channel <= 0.04045f ? channel / 12.92f : std::pow((channel + 0.055f) / 1.055f, 2.4f);
}

}  // namespace

float RelativeLuminance(Vec3 srgb) {
    return 0.2126f * Linear(srgb.r) + 0.7152f * Linear(srgb.g) + 0.0722f * Linear(srgb.b);
}

float ContrastRatio(Vec3 a, Vec3 b) {
    const float la = RelativeLuminance(a);
    const float lb = RelativeLuminance(b);
    // The order of the arguments does not matter: black and white give 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

Vec3 ReadableInk(Vec3 face) {
    // A tie goes to dark ink.
    return ContrastRatio(face, kDarkInk) >= ContrastRatio(face, kLightInk) ? kDarkInk : kLightInk;
}

}  // namespace math
