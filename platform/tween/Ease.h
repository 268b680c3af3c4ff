#pragma once
// Ease curves: each maps the progress of an animation (0 at its start, 1 at
// its end) to the share of its change reached by then. In-curves start slowly,
// out-curves end slowly, in-out curves do both. Back curves overshoot, elastic
// curves swing about the end, bounce curves bounce off it. Other modules may
// use EaseValue directly for their own interpolation.
#include <cstdint>

enum class Ease : std::uint8_t {
    Linear,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InSine, OutSine, InOutSine,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

// The default ease of every animation.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

struct EaseParams {
    // Back curves: how far they go past the end; 0 gives a cubic curve.
    float overshoot = 1.70158f;
    // Elastic curves: height of the swings; below 1 is taken as 1.
    float amplitude = 1.0f;
    // Elastic curves: length of one swing in units of progress; 0 or less
    // picks 0.3 (0.45 for InOutElastic).
    float period = 0.0f;
};

// Share of the change at progress `t`: exactly 0 for t <= 0 and exactly 1
// for t >= 1, whatever the curve does in between.
float EaseValue(Ease ease, float t, const EaseParams& params = {});
