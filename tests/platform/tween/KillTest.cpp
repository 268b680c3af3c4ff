/*
 * Checks what ending an animation early does to its target, its callbacks and its bookkeeping.
 * Animations are killed by target or through a handle, with or without completing, between frames
 * and from inside callbacks of a running update pass. Counters filled by the callbacks show
 * whether anything fires afterwards, and further frames are run after a kill to prove that it
 * lasts. The counters are captured by reference, so they must outlive the frames that can still
 * call back.
 */
#include <vector>

#include <gtest/gtest.h>

#include "tests/platform/tween/TweenTestKit.h"

namespace {

// Counts the callbacks of one animation.
struct Calls {
    int updates = 0;
    int completions = 0;
};

// Returns the handle again so that calls can be chained. Setting OnUpdate or OnComplete on it
// later replaces the counting callback, so a replacement has to count for itself.
TweenHandle Counted(TweenHandle handle, Calls& calls) {
    return handle.OnUpdate([&calls] { ++calls.updates; }).OnComplete([&calls] { ++calls.completions; });
}

}  // namespace

TEST(TweenKill, WithoutCompletingItStopsWhereItIsAndNeverCallsBack) {
    HeadlessEngine headless;
    Transform& transform = headless.scene().Create("target").transform();
    Calls calls;
    TweenHandle handle = Counted(tween::MoveX(transform, 10.0f, 1.0f).Ease(Ease::Linear), calls);
    RunUntil(headless, 0.5f);
    const int updatesBefore = calls.updates;

    // Kill returns how many animations it ended: 1 here, and 0 when repeated below with nothing
    // left on the target.
    EXPECT_EQ(tween::Kill(transform), 1);
    EXPECT_FALSE(handle.IsActive());
    EXPECT_FALSE(tween::IsTweening(transform));
    RunUntil(headless, 2.0f);
    // Linear over 1 s, so half the way to 10; the value stays there although the clock has gone on
    // to 2 s.
    EXPECT_NEAR(transform.position().x, 5.0f, 1e-3f);
    EXPECT_EQ(calls.updates, updatesBefore);
    EXPECT_EQ(calls.completions, 0);
    EXPECT_EQ(tween::Kill(transform), 0);
}

namespace {

struct CompleteCase {
    const char* name;
    int loops;
    LoopMode mode;
    float delay;
    float killAt;
    float expectedX;  // from 2 to 12
};

}  // namespace

TEST(TweenKill, CompletingJumpsToTheEndAfterAllLoopsAndCallsOnCompleteOnce) {
    // One loop covers 10, from 2 to 12. Three incremental loops end at 2 + 3 * 10 = 32. The
    // endless one is killed at 1.5 s, in its second loop, and so ends at 2 + 2 * 10 = 22. In the
    // last case the kill at 0.5 s falls inside the 1 s delay, and the target still goes to 12.
    constexpr CompleteCase kCases[] = {
        {"one loop", 1, LoopMode::Restart, 0.0f, 0.5f, 12.0f},
        {"incremental loops add up", 3, LoopMode::Incremental, 0.0f, 0.5f, 32.0f},
        {"even back and forth ends at the start", 2, LoopMode::BackAndForth, 0.0f, 0.5f, 2.0f},
        {"without end: the end of the current loop", -1, LoopMode::Incremental, 0.0f, 1.5f, 22.0f},
        {"still in its delay: reads its start then", 1, LoopMode::Restart, 1.0f, 0.5f, 12.0f},
    };
    for (const CompleteCase& c : kCases) {
        SCOPED_TRACE(c.name);
        HeadlessEngine headless;
        Transform& transform = headless.scene().Create("target").transform();
        transform.SetPosition({2.0f, 0.0f, 0.0f});
        Calls calls;
        Counted(tween::MoveX(transform, 12.0f, 1.0f).Loops(c.loops, c.mode).Delay(c.delay), calls);
        RunUntil(headless, c.killAt);
        EXPECT_EQ(tween::Kill(transform, /*complete=*/true), 1);
        EXPECT_NEAR(transform.position().x, c.expectedX, 1e-4f);
        // Three more seconds would expose an animation that still moves its target or completes a
        // second time.
        RunUntil(headless, c.killAt + 3.0f);
        EXPECT_NEAR(transform.position().x, c.expectedX, 1e-4f);
        EXPECT_EQ(calls.completions, 1);
    }
}

TEST(TweenKill, KillingFromInsideCallbacksIsSafe) {
    HeadlessEngine headless;
    Transform& a = headless.scene().Create("a").transform();
    Transform& b = headless.scene().Create("b").transform();
    Transform& c = headless.scene().Create("c").transform();
    Transform& d = headless.scene().Create("d").transform();
    Calls callsA, callsB, callsC, callsD;

    // A kills itself from its own update; B, made later, is killed in the same pass by
    // C's completion; D is completed from C's completion and completes itself again.
    TweenHandle selfKill;
    selfKill = Counted(tween::MoveX(a, 1.0f, 1.0f), callsA);
    // Replaces the update callback set by Counted. The count stays at 10 if the kill made in the
    // tenth update holds.
    selfKill.OnUpdate([&] {
        if (++callsA.updates == 10) selfKill.Kill();
    });
    // Made before B and D, so C completes ahead of their turn in the pass. This callback replaces
    // the one from Counted; if both ran, C would count two completions.
    Counted(tween::MoveX(c, 1.0f, 0.5f), callsC).OnComplete([&] {
        ++callsC.completions;
        tween::Kill(b);
        tween::Kill(d, true);
        tween::Kill(c, true);  // itself: already done
    });
    Counted(tween::MoveX(b, 1.0f, 1.0f), callsB);
    Counted(tween::MoveX(d, 1.0f, 1.0f), callsD).OnComplete([&] {
        ++callsD.completions;
        // Already completing at this point: the nested kill must neither call this callback again,
        // which would recurse without end, nor count D twice.
        tween::Kill(d, true);
    });

    // 30 frames of 1/60 s, so C's 0.5 s run out in the last of them. B is killed in that same pass
    // before its turn and has 29 updates rather than 30.
    headless.RunSeconds(0.5f);
    const int updatesOfB = callsB.updates;
    headless.RunSeconds(1.0f);
    EXPECT_EQ(callsA.updates, 10);
    EXPECT_EQ(callsA.completions, 0);
    EXPECT_EQ(callsB.updates, updatesOfB) << "killed before its turn in that pass";
    EXPECT_EQ(updatesOfB, 29);
    EXPECT_EQ(callsB.completions, 0);
    EXPECT_EQ(callsC.completions, 1);
    EXPECT_EQ(callsD.completions, 1);
    EXPECT_NEAR(d.position().x, 1.0f, 1e-5f);
    // No record may stay counted as active after kills made in the middle of a pass.
    EXPECT_EQ(headless.engine().tweens().activeCount(), 0);
}

TEST(TweenKill, AHandleToAnEndedAnimationLeavesTheOneThatReusedItsRecordAlone) {
    HeadlessEngine headless;
    Transform& transform = headless.scene().Create("target").transform();
    TweenHandle old = tween::MoveX(transform, 1.0f, 0.1f);
    headless.RunSeconds(0.2f);  // done, and its record back in the pool
    TweenHandle fresh = tween::MoveY(transform, 1.0f, 1.0f);
    // The old handle must recognise that its animation is over, even if the record it points to
    // now serves the new one. Otherwise this would kill the move along y, and the next line would
    // change its ease.
    old.Kill();
    old.Ease(Ease::InBounce);
    EXPECT_FALSE(old.IsActive());
    EXPECT_TRUE(fresh.IsActive());
    EXPECT_TRUE(headless.log().Contains("tween: Ease set on an animation that has ended or was killed"));
    headless.RunSeconds(1.0f);
    EXPECT_NEAR(transform.position().y, 1.0f, 1e-4f);
}

TEST(TweenKill, KillingSomeTargetsAmongManyEndsExactlyTheirAnimations) {
    // Enough targets that several share a bucket of the service's owner index.
    HeadlessEngine headless;
    std::vector<Transform*> targets;
    for (int i = 0; i < 300; ++i) {
        Transform& transform = headless.scene().Create("piece").transform();
        // Linear, so that the position equals the time run and the expected values below can be
        // read off directly.
        tween::MoveX(transform, 1.0f, 1.0f).Ease(Ease::Linear);
        tween::MoveY(transform, 1.0f, 1.0f).Ease(Ease::Linear);
        // The pointers are used after many more objects are created, so a transform must keep its
        // address while the scene grows.
        targets.push_back(&transform);
    }
    RunUntil(headless, 0.5f);
    int killed = 0;
    // Every third target gives 100 targets with two animations each: 200 killed, and 400 of the
    // 600 left. Even indices complete, odd ones stop where they are.
    for (std::size_t i = 0; i < targets.size(); i += 3) killed += tween::Kill(*targets[i], /*complete=*/i % 2 == 0);
    EXPECT_EQ(killed, 200);
    EXPECT_EQ(headless.engine().tweens().activeCount(), 400);
    RunUntil(headless, 0.75f);
    for (std::size_t i = 0; i < targets.size(); ++i) {
        // Target 1 was not killed and has reached 0.75, target 0 was completed to 1, and target 3
        // stopped at 0.5.
        const float expected = i % 3 != 0 ? 0.75f : (i % 2 == 0 ? 1.0f : 0.5f);
        EXPECT_NEAR(targets[i]->position().x, expected, 1e-3f) << "target " << i;
        EXPECT_NEAR(targets[i]->position().y, expected, 1e-3f) << "target " << i;
        EXPECT_EQ(tween::IsTweening(*targets[i]), i % 3 != 0) << "target " << i;
    }
}
