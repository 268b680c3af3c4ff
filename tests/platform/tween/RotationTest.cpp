/*
 * Checks which way and how far rotation animations turn, by comparing the transform with the
 * orientation expected at times during the turn. An orientation does not tell whole turns apart,
 * so an end value alone cannot show the path taken; the checks in between do. Euler ends are tried
 * with both rotate modes and with incremental loops, and a quaternion end is tried under a rotated
 * parent.
 */
#include <vector>

#include <gtest/gtest.h>

#include "tests/platform/tween/TweenTestKit.h"

namespace {

// Degrees between the transform's local rotation and the Euler angles `degrees`.
float DegreesOff(const Transform& transform, math::Vec3 degrees) {
    // Whole turns drop out here: -360 and 0 degrees count as equal, so choose checkpoints where
    // the right and the wrong path point different ways.
    return math::AngleBetween(transform.localRotation(), math::EulerToQuat(degrees));
}

}  // namespace

TEST(TweenRotation, ShortestPathTurnsAnEndOfMinus1000AtASteadyMinus640DegreesPerSecond) {
    HeadlessEngine headless;
    Transform& wheel = headless.scene().Create("wheel").transform();
    tween::LocalRotateTo(wheel, {0.0f, 0.0f, -1000.0f}, 1.0f, RotateMode::ShortestPath)
        .Ease(Ease::Linear)
        .Loops(-1, LoopMode::Incremental);
    // -1000 is kept (only ends above 360 are reduced); a change of -1000 is
    // more than half a turn, so it becomes 360 - 1000 = -640 per loop.
    for (const float seconds : {0.25f, 0.5f, 1.0f, 1.75f, 3.25f, 10.5f}) {
        // At 0.25 s the wheel should be at -160 degrees; an unreduced change of -1000 would have
        // it at -250.
        RunUntil(headless, seconds);
        EXPECT_LT(DegreesOff(wheel, {0.0f, 0.0f, -640.0f * seconds}), 0.05f) << "at " << seconds << " s";
    }
}

namespace {

struct TurnCase {
    float start;  // about z
    float end;
    RotateMode mode;
    // Signed, and not simply end minus start: 350 to 10 is -340, more than half a turn, so the
    // short way is +20. In the same way 0 to -200 becomes +160.
    float change;  // expected turn over the animation
};

}  // namespace

TEST(TweenRotation, EulerEndsTurnAsTheirModeSays) {
    constexpr TurnCase kCases[] = {
        {0.0f, 270.0f, RotateMode::ShortestPath, -90.0f},
        {0.0f, 270.0f, RotateMode::Beyond360, 270.0f},
        {350.0f, 10.0f, RotateMode::ShortestPath, 20.0f},
        {10.0f, 350.0f, RotateMode::ShortestPath, -20.0f},
        {0.0f, 450.0f, RotateMode::ShortestPath, 90.0f},     // above 360: reduced first
        {0.0f, -90.0f, RotateMode::ShortestPath, -90.0f},    // negative: kept
        {0.0f, -200.0f, RotateMode::ShortestPath, 160.0f},
        {0.0f, 720.0f, RotateMode::Beyond360, 720.0f},
    };
    for (const TurnCase& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.start << " to " << c.end
                                        << (c.mode == RotateMode::Beyond360 ? " beyond 360" : " shortest"));
        HeadlessEngine headless;
        Transform& transform = headless.scene().Create("piece").transform();
        transform.SetLocalEulerAngles({0.0f, 0.0f, c.start});
        tween::LocalRotateTo(transform, {0.0f, 0.0f, c.end}, 1.0f, c.mode).Ease(Ease::Linear);
        // Both times are needed away from the end, where -90 and 270 look alike; at 0.25 s they
        // are -22.5 and 67.5. Halfway would not do either, since the 720 case then stands at 360
        // and looks unturned.
        for (const float seconds : {0.25f, 0.75f}) {
            RunUntil(headless, seconds);
            EXPECT_LT(DegreesOff(transform, {0.0f, 0.0f, c.start + c.change * seconds}), 0.05f)
                << "at " << seconds << " s";
        }
    }
}

// A loop of 0.225 s is 13.5 frames, so the first and third loops end between two frames and the
// time left over has to count towards the next loop. Frame 20 is 6.5 frames into the second loop:
// -90 - 90 * 6.5 / 13.5 = -133.3 degrees. The four frames checked fall in one loop each.
TEST(TweenRotation, Beyond360IncrementalQuarterTurnsMakeAWholeTurn) {
    HeadlessEngine headless;
    Transform& coin = headless.scene().Create("coin").transform();
    int completions = 0;
    tween::LocalRotateTo(coin, {0.0f, -90.0f, 0.0f}, 0.225f, RotateMode::Beyond360)
        .Ease(Ease::Linear)
        .Loops(4, LoopMode::Incremental)
        .OnComplete([&] { ++completions; });
    // -90 per 0.225 s is -400 degrees per second until the fourth loop ends at 0.9 s.
    for (const int frame : {7, 20, 34, 47}) {
        RunUntil(headless, static_cast<float>(frame) / 60.0f);
        const float seconds = static_cast<float>(frame) / 60.0f;
        EXPECT_LT(DegreesOff(coin, {0.0f, -400.0f * seconds, 0.0f}), 0.05f) << "frame " << frame;
    }
    // The fourth loop ends at frame 54, so frame 60 shows that the coin rests after its whole
    // turn.
    RunUntil(headless, 1.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_LT(DegreesOff(coin, {0.0f, -360.0f, 0.0f}), 0.05f);
}

TEST(TweenRotation, AQuaternionEndTurnsTheShortWayInWorldSpace) {
    HeadlessEngine headless;
    Transform& parent = headless.scene().Create("board").transform();
    // The child starts with the parent's world rotation. If the end were written as a local
    // rotation, the piece would finish 90 degrees off.
    parent.SetEulerAngles({0.0f, 0.0f, 90.0f});
    Transform& piece = headless.scene().Create("piece", &parent).transform();
    const math::Quat end = math::EulerToQuat({0.0f, 120.0f, 0.0f});
    tween::RotateTo(piece, end, 1.0f).Ease(Ease::Linear);
    RunUntil(headless, 0.5f);
    // At a steady speed along the shortest way, half the time leaves half of the starting angle.
    EXPECT_NEAR(math::AngleBetween(piece.rotation(), end), math::AngleBetween(parent.rotation(), end) / 2.0f, 0.05f);
    RunUntil(headless, 1.0f);
    EXPECT_LT(math::AngleBetween(piece.rotation(), end), 0.05f);
}
