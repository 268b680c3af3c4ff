/*
 * Runs the start-up scene in simulated time and checks when and how often it moves on to the game
 * scene. Two things must be finished first, the camera fade, which runs from 3.5 to 5.5 s, and the
 * SDK's readiness; whichever comes last triggers the load. The spinner shows only if the fade ends
 * first. The consent hooks bypass this wait, and even then the scene may load only once.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "startup/StartupManager.h"
#include "tests/startup/StartupSceneRig.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

// The turn from `from` to `to` in degrees, within (-180, 180].
float Turn(float from, float to) {
    // fmod keeps the sign of the difference, so both ends need a correction: from 350 to 10 gives
    // -340, which becomes a turn of 20.
    float turn = std::fmod(to - from, 360.0f);
    if (turn > 180.0f) turn -= 360.0f;
    if (turn <= -180.0f) turn += 360.0f;
    return turn;
}

}  // namespace

TEST(StartupManager, SdkReadyBeforeTheFadeEndsLoadsTheGameSceneAsTheFadeCompletesWithoutTheSpinner) {
    StartupSceneRig rig;
    rig.Start();
    bool spinnerShown = false;
    float alphaBeforeFade = 1.0f;
    float alphaMidFade = -1.0f;
    // Starts at a value no fade produces, so the check fails if the middle frame was never
    // sampled.
    rig.RunUntilGameScene(10.0, [&] {
        spinnerShown = spinnerShown || rig.IsLoadingImageShown();
        if (rig.sinceFirstFrame() < 3.5 - kFrame) alphaBeforeFade = std::min(alphaBeforeFade, rig.video().cameraAlpha);
        // Half a frame either way picks out the single frame nearest the middle of the fade.
        if (std::abs(rig.sinceFirstFrame() - 4.5) < kFrame / 2) alphaMidFade = rig.video().cameraAlpha;
    });

    ASSERT_EQ(rig.sceneIndex(), 1);
    EXPECT_NEAR(rig.sinceFirstFrame(), 5.5, 1.5 * kFrame);
    EXPECT_FALSE(spinnerShown);
    EXPECT_EQ(alphaBeforeFade, 1.0f);
    EXPECT_NEAR(alphaMidFade, 0.25f, 0.02f);  // halfway through the default out-quad ease
    // Keeps running so that a second load, if one were still pending, would be counted.
    rig.headless.RunSeconds(3.0f);
    EXPECT_EQ(rig.gameSceneLoads, 1);
}

TEST(StartupManager, SdkReadyAfterTheFadeShowsTheSpinnerThenLoadsInTheReadyCall) {
    StartupSceneRig rig;
    rig.Start(/*sdkReadyFrames=*/600);  // ten seconds
    double shownAt = -1.0;
    rig.RunUntilGameScene(20.0, [&] {
        // Keeps the first time the spinner is seen; later frames leave it alone.
        if (shownAt < 0.0 && rig.IsLoadingImageShown()) shownAt = rig.sinceFirstFrame();
    });

    ASSERT_EQ(rig.sceneIndex(), 1);
    EXPECT_NEAR(shownAt, 5.5, 1.5 * kFrame);
    EXPECT_TRUE(rig.headless.engine().publisherSdk().IsReady());
    EXPECT_NEAR(rig.sinceFirstFrame(), 10.0, 1.5 * kFrame);  // the frame that delivered readiness
    rig.headless.RunSeconds(3.0f);
    EXPECT_EQ(rig.gameSceneLoads, 1);
}

TEST(StartupManager, LoadingImageTurnsClockwiseAtASteady640DegreesPerSecondAcrossLoops) {
    StartupSceneRig rig;
    rig.Start(/*sdkReadyFrames=*/600);
    for (int window = 0; window < 8; ++window) {  // quarter seconds, across several one-second loops
        const float before = rig.LoadingImageAngle();
        rig.headless.RunFrames(15);
        // A quarter second at 640 degrees per second is 160, below the 180 at which Turn could
        // mistake the direction. A full loop ends at 640 - 360 = 280 degrees, so a restart from 0
        // would show up as a jump.
        EXPECT_NEAR(Turn(before, rig.LoadingImageAngle()), -160.0f, 0.5f) << "window " << window;
    }
}

TEST(StartupManager, ConsentHooksLoadTheGameSceneOnce) {
    struct Case {
        const char* name;
        void (*call)(StartupManager& manager);
    };
    const Case cases[] = {
        {"CheckATT", [](StartupManager& manager) { manager.CheckATT(); }},
        {"AskForATT",
         [](StartupManager& manager) { manager.engine().scheduler().StartRoutine(&manager, manager.AskForATT()); }},
    };
    for (const Case& c : cases) {
        StartupSceneRig rig;
        rig.Start(/*sdkReadyFrames=*/600);
        StartupManager& manager = *rig.Find("Startup").GetComponent<StartupManager>();
        // CheckATT acts directly, while AskForATT is a routine that the scheduler has to step,
        // which is why another frame follows.
        rig.CallInFrame([&] { c.call(manager); });
        rig.headless.RunFrame();  // the routine's second step, if any
        EXPECT_EQ(rig.sceneIndex(), 1) << c.name;
        // The SDK turns ready after the start-up scene has gone: nothing calls back into it.
        rig.headless.RunSeconds(12.0f);
        EXPECT_EQ(rig.gameSceneLoads, 1) << c.name;
    }
}
