/*
 * Compares the easing curves with precomputed values and checks how their parameters and the
 * default ease act. A table gives the expected value of a curve at five times, and one test walks
 * it through EaseValue. The parameter test instead checks curves against simpler ones or against a
 * formula worked by hand. The last test goes through a real animation on a headless engine, so it
 * also covers the ease an animation gets when none is set.
 */
#include <array>

#include <gtest/gtest.h>

#include "platform/tween/Ease.h"
#include "tests/platform/tween/TweenTestKit.h"

namespace {

struct EaseCase {
    Ease ease;
    std::array<float, 5> values;  // at t = 0, 0.25, 0.5, 0.75, 1
};

// The usual closed forms, e.g. InSine 1 - cos(pi t / 2), OutCirc sqrt(1 - (t - 1)^2),
// OutBack 1 + (s + 1)(t - 1)^3 + s (t - 1)^2 with s = 1.70158,
// OutElastic 2^(-10 t) sin((10 t - 0.75) 2 pi / 3) + 1.
constexpr EaseCase kEaseCases[] = {
    {Ease::Linear, {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}},
    {Ease::InQuad, {0.0f, 0.0625f, 0.25f, 0.5625f, 1.0f}},
    {Ease::OutQuad, {0.0f, 0.4375f, 0.75f, 0.9375f, 1.0f}},
    {Ease::InOutQuad, {0.0f, 0.125f, 0.5f, 0.875f, 1.0f}},
    {Ease::InCubic, {0.0f, 0.015625f, 0.125f, 0.421875f, 1.0f}},
    {Ease::OutCubic, {0.0f, 0.578125f, 0.875f, 0.984375f, 1.0f}},
    {Ease::InOutCubic, {0.0f, 0.0625f, 0.5f, 0.9375f, 1.0f}},
    {Ease::InSine, {0.0f, 0.07612047f, 0.2928932f, 0.6173166f, 1.0f}},
    {Ease::OutSine, {0.0f, 0.3826834f, 0.7071068f, 0.9238795f, 1.0f}},
    {Ease::InOutSine, {0.0f, 0.1464466f, 0.5f, 0.8535534f, 1.0f}},
    {Ease::InCirc, {0.0f, 0.03175416f, 0.1339746f, 0.3385622f, 1.0f}},
    {Ease::OutCirc, {0.0f, 0.6614378f, 0.8660254f, 0.9682458f, 1.0f}},
    {Ease::InOutCirc, {0.0f, 0.0669873f, 0.5f, 0.9330127f, 1.0f}},
    {Ease::InBack, {0.0f, -0.06413656f, -0.0876975f, 0.1825903f, 1.0f}},
    {Ease::OutBack, {0.0f, 0.8174097f, 1.087697f, 1.064137f, 1.0f}},
    {Ease::InOutBack, {0.0f, -0.09968184f, 0.5f, 1.099682f, 1.0f}},
    {Ease::InElastic, {0.0f, -0.005524272f, -0.015625f, 0.08838835f, 1.0f}},
    {Ease::OutElastic, {0.0f, 0.9116117f, 1.015625f, 1.005524f, 1.0f}},
    {Ease::InOutElastic, {0.0f, 0.01196944f, 0.5f, 0.9880306f, 1.0f}},
    {Ease::InBounce, {0.0f, 0.02734375f, 0.234375f, 0.5273438f, 1.0f}},
    {Ease::OutBounce, {0.0f, 0.4726562f, 0.765625f, 0.9726562f, 1.0f}},
    {Ease::InOutBounce, {0.0f, 0.1171875f, 0.5f, 0.8828125f, 1.0f}},
};

}  // namespace

TEST(TweenEase, EveryCurveMeetsItsClosedFormAtTheCheckpoints) {
    // Must keep the order of EaseCase::values, since the two arrays are read with the same index.
    constexpr std::array<float, 5> kTimes = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f};
    for (const EaseCase& c : kEaseCases) {
        // The number shown is the enumerator's own value, which need not be the row in the table.
        SCOPED_TRACE(testing::Message() << "ease #" << static_cast<int>(c.ease));
        for (std::size_t i = 0; i < kTimes.size(); ++i) {
            // The tolerance covers float rounding in the curve and in the table's shortened
            // decimals. Back and Elastic rows rightly leave 0..1 in between, e.g. OutBack is
            // 1.087697 at 0.5.
            EXPECT_NEAR(EaseValue(c.ease, kTimes[i]), c.values[i], 2e-6f) << "at t = " << kTimes[i];
        }
        // Outside 0..1 the curves hold their ends, so overshooting progress cannot fling a value.
        EXPECT_EQ(EaseValue(c.ease, -0.5f), 0.0f);
        EXPECT_EQ(EaseValue(c.ease, 1.5f), 1.0f);
    }
}

TEST(TweenEase, ParametersShapeBackAndElasticCurves) {
    EaseParams noOvershoot;
    noOvershoot.overshoot = 0.0f;
    // With s = 0 the Back form loses its square term and leaves the plain cubic: OutBack at 0.25
    // is 1 + (-0.75)^3 = 0.578125, and InBack at 0.5 is 0.5^3 = 0.125.
    EXPECT_NEAR(EaseValue(Ease::OutBack, 0.25f, noOvershoot), EaseValue(Ease::OutCubic, 0.25f), 1e-6f);
    EXPECT_NEAR(EaseValue(Ease::InBack, 0.5f, noOvershoot), EaseValue(Ease::InCubic, 0.5f), 1e-6f);

    EaseParams slowSwing;
    slowSwing.period = 0.5f;  // 2^-2.5 sin((0.25 - 0.125) 2 pi / 0.5) + 1
    // The sine's argument is pi / 2, so its value is 1 and the result is 1 + 2^-2.5 = 1.1767767.
    // The shift of 0.125 is a quarter of the period.
    EXPECT_NEAR(EaseValue(Ease::OutElastic, 0.25f, slowSwing), 1.1767767f, 1e-6f);

    EaseParams highSwing;
    highSwing.amplitude = 2.0f;  // phase 0.3 / 2pi asin(1/2) = 0.025: 2 * 2^-2.5 sin(1.5 pi) + 1
    // The sine is -1 here, which gives 1 - 2 * 0.1767767 = 0.6464466. The period is left at its
    // default, the 0.3 in the phase.
    EXPECT_NEAR(EaseValue(Ease::OutElastic, 0.25f, highSwing), 0.6464466f, 1e-6f);
}

TEST(TweenEase, AnAnimationWithoutAnEaseFollowsOutQuad) {
    HeadlessEngine headless;
    Transform& transform = headless.scene().Create("target").transform();
    tween::MoveX(transform, 1.0f, 1.0f);
    RunUntil(headless, 0.5f);
    // OutQuad at half time is 1 - 0.5^2 = 0.75; a linear default would give 0.5.
    EXPECT_NEAR(transform.position().x, 0.75f, 1e-4f);
}
