/*
 * Turns the progress of an animation into an eased share. EaseValue settles both ends first, then
 * evaluates one formula for the progress in between. The in-out curves join two halves that meet
 * at 0.5; the bounce curves are all built from OutBounce and the elastic ones from Swing. Only the
 * back and elastic curves read EaseParams.
 */
#include "platform/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kTwoPi = 2.0f * kPi;

float OutBounce(float t) {
    // Four parabolic arcs, each lower than the one before.
    constexpr float n = 7.5625f;
    // The arcs meet at 1/2.75, 2/2.75 and 2.5/2.75. Since 7.5625 is 2.75 squared, the first arc
    // reaches 1 at its end; the second, centred on 1.5/2.75, gives 7.5625 * (0.5/2.75)^2 + 0.75 =
    // 1 at both edges, so the curve has no jump.
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

struct ElasticShape {
    float amplitude;
    float period;
    float phase;  // progress by which the swing is shifted so it starts at 0
};

// The phase makes the swing -1 at u = 0, so OutElastic leaves from 1 - 1 = 0. Amplitude 2 with
// period 0.3 gives asin(0.5) = pi/6 and a phase of 0.025. An amplitude below 1 would put asin out
// of its range, so it becomes 1.
ElasticShape ShapeOf(const EaseParams& params, float defaultPeriod) {
    const float period = params.period > 0.0f ? params.period : defaultPeriod;
    if (params.amplitude <= 1.0f) return {1.0f, period, period / 4.0f};
    return {params.amplitude, period, period / kTwoPi * std::asin(1.0f / params.amplitude)};
}

// a * 2^(growth * u) * sin((u - phase) * 2pi / period): the elastic swing,
// growing towards u = 0 (growth +10, u <= 0) or dying away after it (-10, u >= 0).
float Swing(const ElasticShape& s, float u, float growth) {
    return s.amplitude * std::exp2(growth * u) * std::sin((u - s.phase) * kTwoPi / s.period);
}

}  // namespace

float EaseValue(Ease ease, float t, const EaseParams& params) {
    // Both ends are settled here because some curves only come close to them: InElastic at 0 would
    // still carry a swing scaled by 2^-10.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    const float s = params.overshoot;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return t * (2.0f - t);
        case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: {
            const float u = 1.0f - t;
            return 1.0f - u * u * u;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4.0f * t * t * t;
            const float u = 2.0f - 2.0f * t;
            return 1.0f - u * u * u / 2.0f;
        }
        case Ease::InSine: return 1.0f - std::cos(t * kPi / 2.0f);
        case Ease::OutSine: return std::sin(t * kPi / 2.0f);
        case Ease::InOutSine: return (1.0f - std::cos(kPi * t)) / 2.0f;
        case Ease::InCirc: return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc: return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case Ease::InOutCirc: {
            const float u = 2.0f * t;
            if (u < 1.0f) return (1.0f - std::sqrt(1.0f - u * u)) / 2.0f;
            return (1.0f + std::sqrt(1.0f - (u - 2.0f) * (u - 2.0f))) / 2.0f;
        }
        // Negative while t is below s / (s + 1); the default overshoot dips to about -0.1 near t =
        // 0.42.
        case Ease::InBack: return t * t * ((s + 1.0f) * t - s);
        case Ease::OutBack: {
            const float u = t - 1.0f;
            return 1.0f + u * u * ((s + 1.0f) * u + s);
        }
        case Ease::InOutBack: {
            // The usual widening of the overshoot so each half overshoots as much as the one-sided curves.
            const float w = s * 1.525f;
            const float u = 2.0f * t;
            if (u < 1.0f) return u * u * ((w + 1.0f) * u - w) / 2.0f;
            const float v = u - 2.0f;
            return (v * v * ((w + 1.0f) * v + w) + 2.0f) / 2.0f;
        }
        case Ease::InElastic: return -Swing(ShapeOf(params, 0.3f), t - 1.0f, 10.0f);
        case Ease::OutElastic: return 1.0f + Swing(ShapeOf(params, 0.3f), t, -10.0f);
        case Ease::InOutElastic: {
            const ElasticShape shape = ShapeOf(params, 0.45f);
            // u runs from -1 to 1. The swing is -1 at u = 0, so both halves give 0.5 there.
            const float u = 2.0f * t - 1.0f;
            if (u < 0.0f) return -Swing(shape, u, 10.0f) / 2.0f;
            return 1.0f + Swing(shape, u, -10.0f) / 2.0f;
        }
        case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce:
            // At t = 0.25, OutBounce(0.5) is 0.765625, so the result is (1 - 0.765625) / 2, about
            // 0.117.
            return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
    }
    return t;
}
