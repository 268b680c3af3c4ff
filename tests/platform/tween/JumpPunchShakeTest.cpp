/*
 * Checks the animations that leave the straight line: jumps, punches and shakes. A test starts one
 * on a transform of a headless engine, runs frames to chosen moments and compares the position
 * with the path expected there. Punches and shakes must come back to the exact start, so their
 * ends are mostly compared without tolerance. Shakes draw from the engine's random source, and
 * ShakePath seeds it before starting one so that a path can be repeated.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "tests/platform/tween/TweenTestKit.h"

TEST(TweenJump, RisesByItsPowerAtMidTimeAndLandsOnTheEnd) {
    HeadlessEngine headless;
    Transform& parent = headless.scene().Create("board").transform();
    // Lifted so that local and world positions differ: mixing them up would put the piece 5 off in
    // y.
    parent.SetPosition({0.0f, 5.0f, 0.0f});
    Transform& piece = headless.scene().Create("piece", &parent).transform();
    // The game's jump: power 1, one jump, 0.5 s, to a local position, default ease.
    tween::LocalJumpTo(piece, {2.0f, 0.0f, -1.0f}, 1.0f, 1, 0.5f);

    RunUntil(headless, 0.25f);
    // The single jump peaks at half of its 0.5 s. Start and end are both at local y 0, so the
    // height is the power alone.
    EXPECT_NEAR(piece.localPosition().y, 1.0f, 1e-3f);
    EXPECT_NEAR(piece.localPosition().x, 2.0f * 0.75f, 1e-3f) << "across, the default ease (OutQuad at 0.5)";
    RunUntil(headless, 0.5f);
    ExpectNear(piece.localPosition(), {2.0f, 0.0f, -1.0f}, 1e-5f);
}

TEST(TweenJump, SeveralJumpsEachReachThePowerAboveTheLineToTheEnd) {
    HeadlessEngine headless;
    Transform& transform = headless.scene().Create("piece").transform();
    // Two jumps share the 1 s, so they peak at 0.25 and 0.75 and touch down at 0.5. The line
    // climbs evenly with time here, not by OutQuad: at 0.25 it is at 4 * 0.25 = 1, and the power
    // adds 2.
    tween::JumpTo(transform, {0.0f, 4.0f, 0.0f}, 2.0f, 2, 1.0f);
    RunUntil(headless, 0.25f);
    EXPECT_NEAR(transform.position().y, 1.0f + 2.0f, 1e-3f);
    RunUntil(headless, 0.5f);
    EXPECT_NEAR(transform.position().y, 2.0f, 1e-3f) << "touches the line between the jumps";
    RunUntil(headless, 0.75f);
    EXPECT_NEAR(transform.position().y, 3.0f + 2.0f, 1e-3f);
    RunUntil(headless, 1.0f);
    EXPECT_NEAR(transform.position().y, 4.0f, 1e-5f);
}

TEST(TweenPunch, SwingsBothWaysByElasticityAndEndsExactlyAtTheStart) {
    struct Case {
        float elasticity;
        float lowest;  // bound on the swing behind the start
    };
    for (const Case c : {Case{1.0f, -0.5f}, Case{0.0f, 0.0f}}) {
        SCOPED_TRACE(testing::Message() << "elasticity " << c.elasticity);
        HeadlessEngine headless;
        Transform& transform = headless.scene().Create("coin").transform();
        const math::Vec3 start{1.0f, 2.0f, 3.0f};
        transform.SetLocalPosition(start);
        tween::PunchPosition(transform, {1.0f, 0.0f, 0.0f}, 1.0f, /*vibrato=*/4, c.elasticity);
        // Both start on the far side of the expected offsets, so the first frame replaces them.
        float highest = -1.0f;
        float lowest = 1.0f;
        // A frame is 1/60 s, so 59 frames stop one short of the end; the RunFrame after the checks
        // is the 60th and finishes the punch.
        for (int frame = 0; frame < 59; ++frame) {
            headless.RunFrame();
            const float offset = transform.localPosition().x - start.x;
            highest = std::max(highest, offset);
            lowest = std::min(lowest, offset);
        }
        EXPECT_GT(highest, 0.85f) << "the first swing nearly reaches the punch";
        if (c.elasticity > 0.0f) {
            EXPECT_LT(lowest, c.lowest);
        } else {
            EXPECT_GE(lowest, 0.0f) << "no swing back behind the start";
        }
        headless.RunFrame();
        // Compared exactly: summing offsets onto the position would leave rounding errors, so the
        // end has to restore the start itself.
        EXPECT_EQ(transform.localPosition(), start);
    }
}

namespace {

// Local positions of a shake of (1, 0.5, 0) over 1 s with the given seed, one per frame.
std::vector<math::Vec3> ShakePath(std::int32_t seed, math::Vec3 start) {
    HeadlessEngine headless;
    // Seeded before the shake is made, so that whatever it draws comes from this seed.
    headless.engine().random().Seed(seed);
    Transform& transform = headless.scene().Create("camera").transform();
    transform.SetLocalPosition(start);
    tween::ShakePosition(transform, {1.0f, 0.5f, 0.0f}, 1.0f, /*vibrato=*/10, /*randomness=*/90.0f);
    std::vector<math::Vec3> path;
    // The 1 s shake ends on frame 60, which is path[59]; one more frame shows that the position
    // then stays put.
    for (int frame = 0; frame < 61; ++frame) {
        headless.RunFrame();
        path.push_back(transform.localPosition());
    }
    return path;
}

}  // namespace

TEST(TweenShake, StaysWithinItsStrengthFadesOutAndEndsExactlyAtTheStart) {
    const math::Vec3 start{3.0f, 1.0f, -2.0f};
    const std::vector<math::Vec3> path = ShakePath(7, start);
    float earlyLargest = 0.0f;
    float lateLargest = 0.0f;
    for (std::size_t frame = 0; frame < path.size(); ++frame) {
        const math::Vec3 offset = path[frame] - start;
        // The strength bounds each axis by itself, so the offset's length may exceed 1: at most
        // sqrt(1 + 0.25), about 1.118.
        EXPECT_LE(std::abs(offset.x), 1.0f + 1e-5f);
        EXPECT_LE(std::abs(offset.y), 0.5f + 1e-5f);
        EXPECT_EQ(offset.z, 0.0f) << "an axis of strength 0 stays still";
        const float size = glm::length(offset);
        // The first 12 frames cover 0.2 s. Frames from index 50 on start at 0.85 s, where the fade
        // must have shrunk the swing.
        if (frame < 12) earlyLargest = std::max(earlyLargest, size);
        if (frame >= 50) lateLargest = std::max(lateLargest, size);
    }
    EXPECT_GT(earlyLargest, 0.35f);
    EXPECT_LT(lateLargest, 0.25f);
    EXPECT_EQ(path[59], start);
    EXPECT_EQ(path.back(), start);
}

TEST(TweenShake, TheEnginesSeedDecidesThePath) {
    const math::Vec3 start{0.0f};
    // Each call builds a new engine, so equal paths mean that nothing but the seed and the
    // arguments shapes them.
    EXPECT_EQ(ShakePath(7, start), ShakePath(7, start));
    EXPECT_NE(ShakePath(7, start), ShakePath(8, start));
}

TEST(TweenShake, RotationAndScaleShakesEndExactlyAtTheirStart) {
    HeadlessEngine headless;
    Transform& transform = headless.scene().Create("coin").transform();
    transform.SetLocalEulerAngles({10.0f, 20.0f, 30.0f});
    transform.SetLocalScale({1.0f, 2.0f, 1.0f});
    const math::Quat rotation = transform.localRotation();
    tween::ShakeRotation(transform, {0.0f, 0.0f, 15.0f}, 0.5f);
    tween::ShakeScale(transform, math::Vec3(0.2f), 0.5f, 5, 45.0f, false);
    RunUntil(headless, 0.25f);
    // Without this check midway, a shake that never moved the transform would pass the checks at
    // the end.
    EXPECT_GT(math::AngleBetween(transform.localRotation(), rotation), 0.1f);
    RunUntil(headless, 0.5f);
    // Rotation is compared by angle within a small tolerance, scale exactly.
    EXPECT_LT(math::AngleBetween(transform.localRotation(), rotation), 1e-3f);
    EXPECT_EQ(transform.localScale(), math::Vec3(1.0f, 2.0f, 1.0f));
}
