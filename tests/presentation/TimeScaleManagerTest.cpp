/*
 * Checks how the time scale manager drives the engine's clock: direct scales, ramps, slow motion,
 * pause and resume, the default from an override profile, and the single shared instance. The
 * fixture creates a manager in a headless engine and runs one frame, after which tests start an
 * effect and step frames of 1/60 s of real time. Frame counts stand for real seconds even while
 * the game clock is slowed or stopped. To see an effect ended, a test steps slightly past its
 * length, such as 121 frames for 2 s.
 */
#include <gtest/gtest.h>

#include "core/OverrideSwitch.h"
#include "platform/backends/headless/HeadlessEngine.h"
#include "presentation/TimeScaleManager.h"

namespace {

// A manager in the running scene, past its first frame; frames are 1/60 s.
struct TimeScene {
    explicit TimeScene(const OverrideSwitch* overrideSwitch = nullptr) {
        // Set before the first frame: the default taken from the profile is already in force when
        // the constructor returns.
        manager.overrideSwitch = overrideSwitch;
        headless.RunFrame();
    }

    float scale() { return headless.clock().timeScale(); }

    HeadlessEngine headless;
    // Declared after the engine it refers into, so the engine is built first.
    TimeScaleManager& manager = headless.scene().Create("time").AddComponent<TimeScaleManager>();
};

}  // namespace

TEST(TimeScale, TheFixedStepFollowsTheScaleFromTheStepTakenBeforeTheFirstFrame) {
    struct Case {
        float scale;
        float expectedScale;
        // The step at scale 1, 0.01 s, times the scale: 0.1 gives 0.001 and 2 gives 0.02. A
        // stopped clock keeps 0.01 instead of a step of zero.
        float expectedStep;
    };
    // The step is 0.01 s when the first frame starts.
    const Case cases[] = {
        {0.1f, 0.1f, 0.001f}, {1.0f, 1.0f, 0.01f}, {0.0f, 0.0f, 0.01f},
        {2.0f, 2.0f, 0.02f},  {0.5f, 0.5f, 0.005f}, {-1.0f, 0.0f, 0.01f},  // a negative scale stops the clock
    };
    HeadlessEngine headless;
    TimeScaleManager& manager = headless.scene().Create("time").AddComponent<TimeScaleManager>();
    headless.clock().SetFixedDeltaTime(0.01f);  // after its creation step
    headless.RunFrame();
    for (const Case& c : cases) {
        manager.SetTimeScale(c.scale);
        EXPECT_EQ(manager.timeScale(), c.expectedScale) << c.scale;
        EXPECT_FLOAT_EQ(headless.clock().fixedDeltaTime(), c.expectedStep) << c.scale;
    }
}

TEST(TimeScale, SlowMotionRampsInHoldsRampsOutAndEndsAtTheDefault) {
    TimeScene scene;
    // The arguments are the scale, the whole length in seconds with both ramps inside it, the
    // ease-in and the ease-out.
    scene.manager.PlaySlowMotionEffect(0.2f, 2.0f, 0.5f, 0.5f);
    EXPECT_EQ(scene.scale(), 1.0f) << "real time 0";
    struct Checkpoint {
        int frames;  // since the start, 1/60 s each
        float scale;
    };
    const Checkpoint checkpoints[] = {
        {15, 0.6f},   // 0.25 s: halfway in
        {31, 0.2f},   // past the ease-in
        {60, 0.2f},   // 1 s
        {89, 0.2f},   // 1.48 s
        {105, 0.6f},  // 1.75 s: halfway out
    };
    int run = 0;
    for (const Checkpoint& checkpoint : checkpoints) {
        scene.headless.RunFrames(checkpoint.frames - run);
        run = checkpoint.frames;
        EXPECT_NEAR(scene.scale(), checkpoint.scale, 2e-3f) << checkpoint.frames << " frames";
    }
    EXPECT_NEAR(scene.headless.clock().fixedDeltaTime(), 0.02f * 0.6f, 1e-4f);
    scene.headless.RunFrames(121 - run);
    EXPECT_EQ(scene.scale(), 1.0f) << "exactly the default once 2 s have passed";
    EXPECT_EQ(scene.headless.clock().fixedDeltaTime(), 0.02f);
    EXPECT_TRUE(scene.manager.isInNormalTimeScale());
}

TEST(TimeScale, OverlappingEaseInAndEaseOutJumpToTheEaseOutWhenTheEaseInEnds) {
    TimeScene scene;
    // The ease-out would begin at 2.0 - 1.5 = 0.5 s, but the ease-in lasts to 1.5 s and wins until
    // then. At 1.45 s the scale is about 0.227; at 1.55 s the ease-out is 1.05 s along and gives
    // 0.76.
    scene.manager.PlaySlowMotionEffect(0.2f, 2.0f, 1.5f, 1.5f);
    scene.headless.RunFrames(87);  // 1.45 s: still easing in
    EXPECT_NEAR(scene.scale(), 1.0f - (1.45f / 1.5f) * 0.8f, 2e-3f);
    scene.headless.RunFrames(6);  // 1.55 s: on the way back, past two thirds
    EXPECT_NEAR(scene.scale(), 0.2f + (1.05f / 1.5f) * 0.8f, 2e-3f);
    scene.headless.RunFrames(28);
    EXPECT_EQ(scene.scale(), 1.0f);
}

TEST(TimeScale, SlowMotionStartsFromAndReturnsToTheDefaultWhateverTheClockRan) {
    TimeScene scene;
    scene.manager.SetTimeScale(0.5f);
    scene.manager.PlaySlowMotionEffect(0.1f, 0.5f, 0.0f, 0.0f);
    EXPECT_EQ(scene.scale(), 0.1f);
    scene.headless.RunFrames(20);
    EXPECT_EQ(scene.scale(), 0.1f) << "held for half a second of real time";
    // 31 frames in all, about 0.517 s, just past the half second.
    scene.headless.RunFrames(11);
    EXPECT_EQ(scene.scale(), 1.0f) << "the default, not the 0.5 it replaced";
}

TEST(TimeScale, ANewSlowMotionCancelsTheRunningOne) {
    TimeScene scene;
    scene.manager.PlaySlowMotionEffect(0.2f, 2.0f, 0.5f, 0.5f);
    scene.headless.RunFrames(15);
    ASSERT_NEAR(scene.scale(), 0.6f, 2e-3f);

    scene.manager.PlaySlowMotionEffect(0.5f, 1.0f, 0.5f, 0.0f);
    EXPECT_EQ(scene.scale(), 1.0f) << "the second starts from the default, not from 0.6";
    scene.headless.RunFrames(15);
    // 0.25 s of the 0.5 s ramp from 1 to 0.5 gives 0.75.
    EXPECT_NEAR(scene.scale(), 0.75f, 2e-3f);
    // The first would now be at 1.35 s of its 2 s, holding 0.2.
    scene.headless.RunFrames(51);
    // 66 frames, 1.1 s, have passed since the second effect began, so its 1 s is over; a first
    // effect still running would pull the scale to 0.2.
    EXPECT_EQ(scene.scale(), 1.0f);
}

TEST(TimeScale, ARampStandsStillWhilePausedAndGoesOnAfterTheResume) {
    TimeScene scene;
    scene.manager.AnimateTimeScale(0.0f, 1.0f);
    scene.headless.RunFrames(30);
    ASSERT_NEAR(scene.scale(), 0.5f, 2e-3f);

    scene.manager.Pause();
    const double gameTime = scene.headless.clock().time();
    scene.headless.RunFrames(60);
    EXPECT_EQ(scene.scale(), 0.0f);
    EXPECT_EQ(scene.headless.clock().time(), gameTime) << "the game clock stands still";
    EXPECT_EQ(scene.headless.clock().fixedDeltaTime(), 0.02f) << "a stopped clock keeps the plain step";

    scene.manager.Resume();
    EXPECT_NEAR(scene.scale(), 0.5f, 2e-3f) << "the scale at the pause";
    // 30 frames ran before the pause and 15 after it: 0.75 s of the ramp, hence 0.25. The 60
    // paused frames do not count.
    scene.headless.RunFrames(15);
    EXPECT_NEAR(scene.scale(), 0.25f, 2e-3f) << "the ramp goes on from where it stood";
    scene.headless.RunFrames(16);
    EXPECT_EQ(scene.scale(), 0.0f);
}

TEST(TimeScale, EffectsRunOnRealTimeWhileTheClockIsStopped) {
    TimeScene scene;
    scene.manager.PlaySlowMotionEffect(0.0f, 1.0f, 0.0f, 0.0f);
    scene.headless.RunFrames(30);
    EXPECT_EQ(scene.scale(), 0.0f);
    // 61 frames pass the one second. Were the effect timed by the game clock, it would never end
    // at scale 0.
    scene.headless.RunFrames(31);
    EXPECT_EQ(scene.scale(), 1.0f);

    scene.manager.SetTimeScale(0.0f);
    // The ramp starts from the scale at hand, 0, not from the default: 0.25 s of its 0.5 s gives
    // 0.5.
    scene.manager.AnimateTimeScale(1.0f, 0.5f);
    scene.headless.RunFrames(15);
    EXPECT_NEAR(scene.scale(), 0.5f, 2e-3f);
    scene.manager.StopTimeAnimation();
    scene.headless.RunFrames(30);
    EXPECT_NEAR(scene.scale(), 0.5f, 2e-3f) << "a stopped ramp leaves the scale where it was";
}

TEST(TimeScale, TheOverrideProfileSetsTheDefaultOnlyWithModeAndFlagOn) {
    struct Case {
        bool overrideMode;
        bool overrideTimeScale;
        float expectedDefault;
    };
    const Case cases[] = {{true, true, 2.0f}, {true, false, 1.0f}, {false, true, 1.0f}};
    for (const Case& c : cases) {
        OverrideProfile profile;
        profile.overrideTimeScale = c.overrideTimeScale;
        profile.timeScale = 2.0f;
        OverrideSwitch overrideSwitch;
        overrideSwitch.isInOverrideMode = c.overrideMode;
        overrideSwitch.overrideProfile = &profile;
        // Built after the profile and the switch, so it is destroyed before the objects it points
        // to.
        TimeScene scene(&overrideSwitch);

        EXPECT_EQ(scene.scale(), c.expectedDefault) << c.overrideMode << c.overrideTimeScale;
        EXPECT_FLOAT_EQ(scene.headless.clock().fixedDeltaTime(), 0.02f * c.expectedDefault);
        const double before = scene.headless.clock().time();
        scene.headless.RunFrames(60);
        // 60 frames are one real second, so the game time gained equals the scale: 2 s with the
        // override, 1 s without.
        EXPECT_NEAR(scene.headless.clock().time() - before, c.expectedDefault, 1e-4) << "game seconds in one real second";

        scene.manager.SetTimeScale(0.0f);
        EXPECT_FALSE(scene.manager.isInNormalTimeScale());
        scene.manager.RestoreTimeScale();
        EXPECT_EQ(scene.scale(), c.expectedDefault);
        // Normal means the default in force, so 2 counts as normal under the override.
        EXPECT_TRUE(scene.manager.isInNormalTimeScale());
    }
}

TEST(TimeScale, ASecondManagerRemovesItselfAndTheFirstStaysTheInstance) {
    TimeScene scene;
    Object& second = scene.headless.scene().Create("second time");
    second.AddComponent<TimeScaleManager>();
    // No frame is run: the second manager's object must be marked destroyed by the time
    // AddComponent returns.
    EXPECT_TRUE(second.IsDestroyed());
    EXPECT_EQ(TimeScaleManager::instance(), &scene.manager);
}

TEST(TimeScale, TheInstanceReadsEmptyOnceItsObjectIsDestroyed) {
    TimeScene scene;
    ASSERT_EQ(TimeScaleManager::instance(), &scene.manager);
    scene.headless.scene().Destroy(scene.manager.object());
    EXPECT_EQ(TimeScaleManager::instance(), nullptr) << "at once, before the object leaves";
    scene.headless.RunFrame();
    EXPECT_EQ(TimeScaleManager::instance(), nullptr);

    TimeScaleManager& next = scene.headless.scene().Create("next").AddComponent<TimeScaleManager>();
    EXPECT_EQ(TimeScaleManager::instance(), &next) << "a new manager takes the place";
}

TEST(TimeScale, LoadingTheSceneAgainMakesTheNewManagerTheInstance) {
    HeadlessEngine headless;
    TimeScaleManager* built = nullptr;
    int builds = 0;
    headless.engine().RegisterScene(1, [&](Scene& scene) {
        built = &scene.Create("time").AddComponent<TimeScaleManager>();
        ++builds;
    });
    headless.engine().LoadScene(1);
    headless.RunFrame();
    // Ten seconds long, so it is still running when the scene is loaded again.
    built->PlaySlowMotionEffect(0.5f, 10.0f, 0.0f, 0.0f);

    headless.engine().LoadScene(1);
    headless.RunFrames(2);
    // The second manager may be built at the first one's address, so the
    // builds are counted rather than the addresses compared.
    ASSERT_EQ(builds, 2);
    EXPECT_EQ(TimeScaleManager::instance(), built);
    EXPECT_EQ(headless.clock().timeScale(), 1.0f) << "the first scene's effect went with it";
}
