#include <cmath>

#include <gtest/gtest.h>

#include "platform/math/Math.h"

TEST(Euler, AnglesRoundTripThroughRotations) {
    const math::Vec3 cases[] = {{0, 0, 0}, {30, 0, 0}, {0, 270, 0}, {10, 20, 30}, {350, 45, 300}, {80, 200, 10}};
    for (math::Vec3 angles : cases) {
        // Angles must come back as written, 270 and not -90. That works because each x here lies
        // within 90 degrees of level.
        const math::Vec3 back = math::QuatToEuler(math::EulerToQuat(angles));
        EXPECT_LT(math::AngleBetween(math::EulerToQuat(back), math::EulerToQuat(angles)), 1e-2f);
        EXPECT_NEAR(back.x, angles.x, 1e-3f);
        EXPECT_NEAR(back.y, angles.y, 1e-3f);
        EXPECT_NEAR(back.z, angles.z, 1e-3f);
    }
}

TEST(Euler, ZTurnsFirstThenXThenY) {
    // z 90 takes right to up; then y 90 leaves up alone: right ends up.
    const math::Vec3 turned = math::EulerToQuat({0, 90, 90}) * math::Right;
    EXPECT_NEAR(turned.y, 1.0f, 1e-5f);
    // x 90 pitches forward down.
    const math::Vec3 pitched = math::EulerToQuat({90, 0, 0}) * math::Forward;
    EXPECT_NEAR(pitched.y, -1.0f, 1e-5f);
}

TEST(Euler, StraightUpOrDownStillGivesTheSameRotation) {
    for (math::Vec3 angles : {math::Vec3{90, 30, 0}, math::Vec3{270, 10, 50}}) {
        const math::Quat q = math::EulerToQuat(angles);
        // At x 90 or 270, y and z turn about the same line, so many angle triples describe one
        // rotation. Only the rotations are compared.
        EXPECT_LT(math::AngleBetween(math::EulerToQuat(math::QuatToEuler(q)), q), 1e-1f);
    }
}

// Turns with zero axes skip the sine and cosine of those axes; the rotation
// must still be the very one the three angle-axis turns give, to the bit
// (a negative zero included), or replays of saved sessions drift.
TEST(Euler, ZeroAxesGiveTheSameBitsAsFullAngleAxisTurns) {
    const math::Vec3 cases[] = {{0, 0, 0},    {-0.0f, -0.0f, -0.0f}, {0, 37.5f, 0},
                                {-0.0f, 90, 0}, {12, 0, -0.0f},        {0, -0.0f, 200}};
    for (math::Vec3 angles : cases) {
        const math::Vec3 r = glm::radians(angles);
        const math::Quat full = glm::angleAxis(r.y, math::Up) * glm::angleAxis(r.x, math::Right) *
                                glm::angleAxis(r.z, math::Forward);
        const math::Quat fast = math::EulerToQuat(angles);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(std::signbit(fast[i]), std::signbit(full[i])) << angles.x << " " << angles.y << " " << angles.z;
            EXPECT_EQ(fast[i], full[i]) << angles.x << " " << angles.y << " " << angles.z;
        }
    }
}
