/*
 * Pins down when an animation reads its start value, in which pass it first moves, which clock it
 * follows and who wins when two write the same value. Within a frame the components' frame step
 * comes first, then the delayed calls, then the animation pass. Start values are read when an
 * animation begins and not when it is made, so changes made in between count. Most expected
 * numbers are picked so that a start read too early or a pass too many gives a different one.
 */
#include <gtest/gtest.h>

#include "tests/platform/tween/TweenTestKit.h"

TEST(TweenTiming, ADelayedAnimationReadsItsStartValueWhenItStarts) {
    HeadlessEngine headless;
    Transform& transform = headless.scene().Create("target").transform();
    tween::MoveX(transform, 10.0f, 1.0f).Delay(0.5f).Ease(Ease::Linear);

    RunUntil(headless, 0.25f);
    transform.SetPosition({4.0f, 0.0f, 0.0f});  // moved by something else during the delay
    // Frame 27, three before the start. The exact comparison below holds because nothing has
    // written to the position since it was set.
    RunUntil(headless, 0.45f);
    EXPECT_EQ(transform.position().x, 4.0f) << "nothing is written during the delay";
    // Halfway from 4 to 10 is 7; a start of 0 read at creation would give 5.
    RunUntil(headless, 1.0f);
    EXPECT_NEAR(transform.position().x, 7.0f, 1e-3f);
    RunUntil(headless, 1.5f);
    EXPECT_NEAR(transform.position().x, 10.0f, 1e-4f);
}

namespace {

// In its first frame step: a delayed call that moves the target, then an animation of it.
class StartsAnimation : public Component {
public:
    void OnFrame() override {
        // OnFrame runs in every frame; without this guard each one would queue another move and
        // another animation.
        if (_done) return;
        _done = true;
        // A zero delay still does not run the call at once: it waits for the delayed calls of this
        // frame, which come before the animation pass. The start is therefore 2 and not 0.
        engine().scheduler().Invoke(this, "Nudge", 0.0f, [this] { transform().SetPosition({2.0f, 0.0f, 0.0f}); });
        tween::MoveX(transform(), 10.0f, 1.0f).Ease(Ease::Linear);
    }

private:
    bool _done = false;
};

}  // namespace

TEST(TweenTiming, AnAnimationMadeInAFrameStartsInThatFramesPassAfterTheDelayedCalls) {
    HeadlessEngine headless;
    Object& object = headless.scene().Create("target");
    object.AddComponent<StartsAnimation>();
    headless.RunFrame();
    // Start read after the delayed call (x = 2), and already one frame of the way to 10.
    EXPECT_NEAR(object.transform().position().x, 2.0f + 8.0f / 60.0f, 1e-4f);
}

TEST(TweenTiming, AnAnimationMadeInACallbackWaitsForTheNextPass) {
    HeadlessEngine headless;
    Transform& transform = headless.scene().Create("target").transform();
    tween::MoveX(transform, 1.0f, 0.5f).OnComplete([&] {
        transform.SetPosition({1.0f, 3.0f, 0.0f});
        tween::MoveY(transform, 9.0f, 1.0f).Ease(Ease::Linear);
    });
    // The move in x completes in the last of these 30 frames, so the move in y is made inside that
    // pass. It takes its first step one frame later, from 3 to 3.1.
    headless.RunSeconds(0.5f);
    EXPECT_EQ(transform.position().y, 3.0f) << "not yet: made during the pass";
    headless.RunFrame();
    EXPECT_NEAR(transform.position().y, 3.0f + 6.0f / 60.0f, 1e-4f);
}

TEST(TweenTiming, GameTimeStandsStillAtTimeScaleZeroWhileRealTimeRuns) {
    HeadlessEngine headless;
    Transform& game = headless.scene().Create("game").transform();
    Transform& real = headless.scene().Create("real").transform();
    Transform& delayed = headless.scene().Create("delayed").transform();
    tween::MoveX(game, 10.0f, 1.0f).Ease(Ease::Linear);
    tween::MoveX(real, 10.0f, 1.0f).Ease(Ease::Linear).RealTime();
    tween::MoveX(delayed, 10.0f, 0.5f).Ease(Ease::Linear).Delay(0.25f);

    headless.clock().SetTimeScale(0.0f);
    RunUntil(headless, 0.5f);
    EXPECT_EQ(game.position().x, 0.0f);
    EXPECT_EQ(delayed.position().x, 0.0f) << "game-time delays wait too";
    EXPECT_NEAR(real.position().x, 5.0f, 1e-3f);

    headless.clock().SetTimeScale(2.0f);
    // At double speed the game clock gains 0.5 s. The delayed animation spends 0.25 s of that
    // waiting and 0.25 s moving, half of its length, so it stands at 5 as well.
    RunUntil(headless, 0.75f);  // a quarter second of real time: half a second of game time
    EXPECT_NEAR(game.position().x, 5.0f, 1e-3f);
    EXPECT_NEAR(delayed.position().x, 5.0f, 1e-3f);
    EXPECT_NEAR(real.position().x, 7.5f, 1e-3f);
}

TEST(TweenOverlap, AnimationsOfOneTargetAllRunAndTheLaterWinsASharedValue) {
    HeadlessEngine headless;
    Transform& transform = headless.scene().Create("target").transform();
    int completions = 0;
    tween::MoveX(transform, 4.0f, 1.0f).OnComplete([&] { ++completions; });
    tween::MoveY(transform, 6.0f, 0.5f).OnComplete([&] { ++completions; });
    headless.RunSeconds(1.0f);
    // The move in y ended at 0.5 s and its 6 is still there, so moving along x must leave the
    // other coordinates alone.
    ExpectNear(transform.position(), {4.0f, 6.0f, 0.0f});

    tween::LocalMoveTo(transform, {1.0f, 1.0f, 1.0f}, 1.0f).OnComplete([&] { ++completions; });
    // Waits 0.25 s and runs 0.5 s, so it ends exactly at the 0.75 s checked next. These times
    // count from now, one second into the engine's life, hence RunSeconds and not RunUntil.
    tween::LocalMoveTo(transform, {-2.0f, 0.0f, 5.0f}, 0.5f).Delay(0.25f).OnComplete([&] { ++completions; });
    headless.RunSeconds(0.75f);
    // Created later, so it writes last in every pass while both run.
    ExpectNear(transform.localPosition(), {-2.0f, 0.0f, 5.0f});
    headless.RunSeconds(0.25f);
    ExpectNear(transform.localPosition(), {1.0f, 1.0f, 1.0f});  // the earlier one runs on to its own end
    EXPECT_EQ(completions, 4);
}
