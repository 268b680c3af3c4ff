/*
 * Checks the helpers behind camera movement and timing: angle folding, damped smoothing of
 * numbers, vectors and rotations, angular velocity conversion and a cooldown. The caller keeps the
 * velocity or derivative and passes it by reference, and each step updates it for the next.
 * Smoothing of numbers and vectors takes the time step as an argument, while rotation smoothing
 * and the cooldown use the engine's clock, so their tests need a HeadlessEngine.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "platform/backends/headless/HeadlessEngine.h"
#include "presentation/CooldownCounter.h"
#include "presentation/CriticalDamping.h"
#include "presentation/QuaternionUtil.h"
#include "presentation/Vector3Helper.h"

TEST(Vector3Helper, NormalizedEulerAnglesFoldAbove180AndZeroTinyAngles) {
    struct Case {
        float angle;
        float normalized;
    };
    // Only angles above 180 fold: 190 - 360 = -170 and 359 - 360 = -1, while 180 itself and -200
    // stay as they are.
    const Case cases[] = {{0.0005f, 0.0f}, {-0.0009f, 0.0f}, {190.0f, -170.0f}, {180.0f, 180.0f},
                          {-200.0f, -200.0f}, {359.0f, -1.0f}, {45.0f, 45.0f}};
    for (const Case& c : cases) {
        const math::Vec3 result = Vector3Helper::NormalizedEulerAngles({c.angle, 0.0f, c.angle});
        EXPECT_FLOAT_EQ(result.x, c.normalized) << c.angle;
        EXPECT_FLOAT_EQ(result.z, c.normalized) << c.angle;
    }
    EXPECT_EQ(Vector3Helper::MultipliedBy({1, 2, 3}, {0, -1, 2}), math::Vec3(0, -2, 6));
}

TEST(CriticalDamping, AStepThatWouldPassTheGoalLandsOnItAndStops) {
    // At 50 units a second, 0.1 s would cover about 5 units towards a goal 1 unit away. The
    // velocity must drop to zero too, or the next step would carry on past the goal.
    float velocity = 50.0f;  // rushing towards a goal that is near
    EXPECT_EQ(SmoothDamp(0.0f, 1.0f, velocity, 0.3f, kUnlimitedSpeed, 0.1f), 1.0f);
    EXPECT_EQ(velocity, 0.0f);
    math::Vec3 velocity3{0.0f, 0.0f, -50.0f};
    EXPECT_EQ(SmoothDamp(math::Vec3(0.0f), {0, 0, -1}, velocity3, 0.3f, kUnlimitedSpeed, 0.1f), math::Vec3(0, 0, -1));
    EXPECT_EQ(velocity3, math::Vec3(0.0f));
}

TEST(CriticalDamping, AMaximumSpeedLimitsTheChangeConsidered) {
    float velocity = 0.0f;
    float limitedVelocity = 0.0f;
    const float free = SmoothDamp(0.0f, 100.0f, velocity, 0.5f, kUnlimitedSpeed, 0.1f);
    // The limit is the maximum speed times the smoothing time, 2 x 0.5 = 1, so the step heads for
    // 1 instead of 100.
    const float limited = SmoothDamp(0.0f, 100.0f, limitedVelocity, 0.5f, 2.0f, 0.1f);  // at most 1 unit away
    EXPECT_GT(free, 1.0f);
    EXPECT_GT(limited, 0.0f);
    EXPECT_LT(limited, 1.0f);
}

TEST(QuaternionUtil, SmoothDampTowardsTheNegatedCurrentRotationStaysPut) {
    HeadlessEngine headless;
    headless.RunFrame();  // a frame of 1/60 s
    const math::Quat current = math::EulerToQuat({20, 40, 0});
    math::Quat deriv(0.0f, 0.0f, 0.0f, 0.0f);
    // A quaternion and its negation are the same rotation. Damping the components straight towards
    // `-current` would drag them through zero, so the goal's sign has to be matched first.
    const math::Quat result = QuaternionUtil::SmoothDamp(current, -current, deriv, 0.3f);
    EXPECT_LT(math::AngleBetween(result, current), 1e-3f);
    EXPECT_NEAR(glm::dot(result, current), 1.0f, 1e-5f) << "on the current rotation's side of the cover";
}

TEST(QuaternionUtil, SmoothDampMovesPartWayWithAUnitResultAndATangentDerivative) {
    HeadlessEngine headless;
    headless.RunFrame();
    const math::Quat current = math::Identity;
    const math::Quat goal = math::EulerToQuat({0, 90, 0});
    math::Quat deriv(0.0f, 0.0f, 0.0f, 0.0f);
    const math::Quat result = QuaternionUtil::SmoothDamp(current, goal, deriv, 0.3f);
    const float moved = math::AngleBetween(current, result);
    EXPECT_GT(moved, 0.0f);
    EXPECT_LT(moved, 90.0f);
    EXPECT_NEAR(glm::length(result), 1.0f, 1e-5f);
    // A unit quaternion can only change at right angles to itself, so the derivative must have no
    // part along the result.
    EXPECT_NEAR(glm::dot(result, deriv), 0.0f, 1e-5f);
}

TEST(QuaternionUtil, ADegenerateStepGivesTheZeroRotationAndKeepsTheDerivativeFinite) {
    HeadlessEngine headless;
    headless.RunFrame();
    const math::Quat zero(0.0f, 0.0f, 0.0f, 0.0f);
    math::Quat deriv(0.0f, 0.0f, 0.0f, 0.0f);
    // Normalising a quaternion of length zero would divide 0 by 0 and leave NaN in the derivative
    // for later steps.
    EXPECT_EQ(QuaternionUtil::SmoothDamp(zero, zero, deriv, 0.3f), zero);
    EXPECT_EQ(deriv, zero) << "no division by the zero result's length";
}

TEST(QuaternionUtil, SmoothDampInAFrameOfZeroDeltaTimeChangesNothing) {
    HeadlessEngine headless;
    // Set before the frame, so that frame has a game delta time of zero.
    headless.clock().SetTimeScale(0.0f);
    headless.RunFrame();
    const math::Quat current = math::EulerToQuat({5, 10, 15});
    // Not zero, so that leaving it alone can be told from resetting it.
    math::Quat deriv(0.1f, 0.2f, 0.3f, 0.4f);
    const math::Quat before = deriv;
    EXPECT_EQ(QuaternionUtil::SmoothDamp(current, math::Identity, deriv, 0.3f), current);
    EXPECT_EQ(deriv, before);
}

TEST(QuaternionUtil, AngularVelocityAndDerivativeConvertBothWaysAndIntegrateATurn) {
    const math::Quat current = math::EulerToQuat({30, 60, 0});
    const math::Vec3 angVel{0.5f, -1.0f, 2.0f};  // radians per second
    const math::Vec3 back = QuaternionUtil::DerivToAngVel(current, QuaternionUtil::AngVelToDeriv(current, angVel));
    EXPECT_NEAR(glm::length(back - angVel), 0.0f, 1e-5f);

    math::Quat turned = math::Identity;
    // 1000 steps of 0.001 s at half pi radians per second add up to 90 degrees about y; the
    // tolerance allows for error built up over the steps.
    for (int i = 0; i < 1000; ++i) turned = QuaternionUtil::IntegrateRotation(turned, {0, 1.5707963f, 0}, 0.001f);
    EXPECT_NEAR(math::AngleBetween(turned, math::EulerToQuat({0, 90, 0})), 0.0f, 0.1f) << "a second at 90 deg/s";
    EXPECT_EQ(QuaternionUtil::IntegrateRotation(current, angVel, 0.0f), current);
}

TEST(CooldownCounter, IsInCooldownUntilItsDurationOfGameTimeHasPassed) {
    struct Case {
        float elapsed;  // game seconds after a start at 5.0
        bool inCooldown;
    };
    // The end is exclusive: at exactly 0.2 s the cooldown is over.
    const Case cases[] = {{0.0f, true}, {0.19f, true}, {0.2f, false}, {0.3f, false}};
    for (const Case& c : cases) {
        HeadlessEngine headless;
        // 0.25 has an exact binary form, so the sum carries no rounding error into the 0.2 s case.
        for (int i = 0; i < 20; ++i) headless.engine().RunFrame(0.25f);  // game time 5.0, exactly
        CooldownCounter counter(0.2f);
        counter.StartCooldown();
        if (c.elapsed > 0.0f) headless.engine().RunFrame(c.elapsed);
        EXPECT_EQ(counter.IsInCooldown(), c.inCooldown) << c.elapsed;
    }
}

TEST(CooldownCounter, ANeverStartedCounterIsInCooldownDuringTheFirstDurationOfTheGame) {
    HeadlessEngine headless;
    CooldownCounter counter(0.2f);
    // It behaves as if started at game time 0: still cooling at 0, done at 0.25 because that is
    // past 0.2.
    EXPECT_TRUE(counter.IsInCooldown());
    headless.engine().RunFrame(0.25f);
    EXPECT_FALSE(counter.IsInCooldown());
}
