/*
 * Drives the start-up scene headless with the VideoUI controller and checks two ways to build
 * index 1: letting game time run, and calling its consent hooks. The controller is set before
 * Start, which passes the rig's data to the scene's registration.
 */
#include <gtest/gtest.h>

#include <limits>

#include "startup/VideoUI.h"
#include "tests/startup/StartupSceneRig.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;

}  // namespace

TEST(VideoUI, LoadsBuildIndexOneAtTheEndOfTheFadeWithoutStartingTheSdk) {
    StartupSceneRig rig;
    rig.data.controller = StartupController::VideoUI;
    rig.Start();
    bool spinnerShown = false;
    rig.RunUntilGameScene(10.0, [&] { spinnerShown = spinnerShown || rig.IsLoadingImageShown(); });

    ASSERT_EQ(rig.sceneIndex(), 1);
    // Time is read only at frame ends, so the margin is one and a half frames, 0.025 s.
    EXPECT_NEAR(rig.sinceFirstFrame(), 5.5, 1.5 * kFrameSeconds);
    EXPECT_FALSE(spinnerShown);
    EXPECT_FALSE(rig.headless.engine().publisherSdk().IsReady());
    EXPECT_EQ(rig.gameSceneLoads, 1);
}

TEST(VideoUI, ConsentHooksLoadBuildIndexOneForEveryStatus) {
    const int statuses[] = {std::numeric_limits<int>::min(), -1, 0, 1, 2, 3, std::numeric_limits<int>::max()};
    for (int status : statuses) {
        // A fresh rig for each status brings back the start-up scene and a load count of zero.
        StartupSceneRig rig;
        rig.data.controller = StartupController::VideoUI;
        rig.Start();
        VideoUI& video = *rig.Find("Startup").GetComponent<VideoUI>();
        rig.CallInFrame([&] { video.AppTrackingCallback(status); });
        EXPECT_EQ(rig.sceneIndex(), 1) << status;
        EXPECT_EQ(rig.gameSceneLoads, 1) << status;
    }
    StartupSceneRig rig;
    rig.data.controller = StartupController::VideoUI;
    rig.Start();
    VideoUI& video = *rig.Find("Startup").GetComponent<VideoUI>();
    rig.CallInFrame([&] { video.CheckForAppTracking(); });
    EXPECT_EQ(rig.sceneIndex(), 1);
}
