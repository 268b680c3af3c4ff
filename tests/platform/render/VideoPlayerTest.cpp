/*
 * Drives a video player on a headless engine and checks both the player's own clock and the video
 * entry of the renderer's draw list. Intro sets up a five-second title clip, but a test has to
 * call Play and then run time forward before there is anything to see. The last test needs no
 * engine: it asks a title card clip directly for its frame at given times.
 */
#include <gtest/gtest.h>

#include "platform/backends/headless/HeadlessEngine.h"
#include "platform/render/VideoPlayer.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Tween.h"

namespace {

struct Intro {
    HeadlessEngine headless;
    VideoPlayer& player = headless.scene().Create("intro").AddComponent<VideoPlayer>();
    Intro() {
        player.clip.title = "Title";
        player.clip.length = 5.0f;
    }
    // Fetched anew on each call, so it shows the state after the latest frame.
    const DrawList& list() { return headless.engine().renderer().drawList(); }
};

}  // namespace

TEST(VideoPlayer, PlaysOnRealTimeReportsItsLengthAndHoldsItsLastFrame) {
    Intro intro;
    EXPECT_EQ(intro.player.length(), 5.0f);
    // Game time stands still from here on, so any progress of the clip must come from real time.
    intro.headless.clock().SetTimeScale(0.0f);
    intro.player.Play();
    intro.headless.RunSeconds(2.0f);
    EXPECT_NEAR(intro.player.time(), 2.0f, 0.02f) << "a stopped game clock does not stop the clip";
    EXPECT_TRUE(intro.player.IsPlaying());
    ASSERT_TRUE(intro.list().hasVideo);
    EXPECT_EQ(intro.list().video.title, "Title");

    // 2.0 + 3.5 seconds is past the end of the 5-second clip, so time must stop at exactly 5.0 and
    // not run on to 5.5.
    intro.headless.RunSeconds(3.5f);
    EXPECT_FALSE(intro.player.IsPlaying());
    EXPECT_EQ(intro.player.time(), 5.0f);
    EXPECT_TRUE(intro.list().hasVideo) << "the last frame stays on screen";

    intro.player.Stop();
    // The draw list is built by a frame, so the stop is looked for after one more.
    intro.headless.RunFrame();
    EXPECT_FALSE(intro.list().hasVideo);
}

// The start-up scene's fade: a float animated from 1 to 0 whose every
// update is copied into the player's camera alpha.
TEST(VideoPlayer, TheDrawnAlphaFollowsTheCameraAlphaCodeAnimates) {
    Intro intro;
    intro.player.Play();
    // Both tween callbacks refer to this local, so it has to outlive every step of the tween.
    float transparency = 1.0f;
    VideoPlayer* player = &intro.player;
    tween::To(&intro.player, [&transparency] { return transparency; },
              [&transparency, player](float value) {
                  transparency = value;
                  player->cameraAlpha = value;
              },
              0.0f, 2.0f)
        .Ease(Ease::Linear);
    // Half of a linear two-second fade from 1 to 0 leaves 0.5. After the second half the value
    // must be exactly 0, with no rounding left over.
    intro.headless.RunSeconds(1.0f);
    EXPECT_NEAR(intro.list().video.alpha, 0.5f, 0.02f);
    intro.headless.RunSeconds(1.0f);
    EXPECT_EQ(intro.list().video.alpha, 0.0f);
}

TEST(TitleCardClip, TheCoinLandsAndTheTitleShowsWithinTheFirstTwoSeconds) {
    TitleCardClip clip;
    const TitleCardFrame start = clip.FrameAt(0.0f);
    EXPECT_GT(start.coinCenter.y, 1.0f) << "the coin starts above the card";
    EXPECT_EQ(start.titleAlpha, 0.0f);
    const TitleCardFrame landed = clip.FrameAt(2.0f);
    EXPECT_NEAR(landed.coinCenter.y, 0.6f, 1e-3f);
    EXPECT_NEAR(landed.titleAlpha, 1.0f, 1e-3f);
    EXPECT_NEAR(landed.titleScale, 1.0f, 1e-3f);
    // Changing the length moves the beats in proportion: 4 s of 10 is the 0.4 point, where the
    // coin has landed, while at 2 s it is still above its resting height of 0.6.
    clip.length = 10.0f;
    EXPECT_NEAR(clip.FrameAt(4.0f).coinCenter.y, 0.6f, 1e-3f) << "a longer clip stretches its beats";
    EXPECT_GT(clip.FrameAt(2.0f).coinCenter.y, 0.61f);
}
