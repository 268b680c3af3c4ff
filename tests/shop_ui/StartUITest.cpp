/*
 * Shows a start screen on a headless canvas and checks which touches hide it. Show() fades the
 * group in, which is over after seven frames here, and the touch tests wait for that before they
 * send input. A touch off the UI hides the screen at once, while one that starts on the button
 * hides it only when it moves off.
 */
#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/PanelGroup.h"
#include "shop_ui/StartUI.h"
#include "tests/platform/ui/UiScene.h"

namespace {

// A hidden start screen whose only content is a label (labels take no
// touches), and a button beside it on the same canvas.
struct StartScene : UiScene {
    StartScene() {
        // The panel covers the whole canvas, so if its image took touches there would be no point
        // off the UI to tap.
        screen.GetComponent<Image>()->takesTouches = false;
        screen.AddComponent<Label>().text = "Tap to play";
        startUI.canvasGroup = &group;
        group.SetAlpha(0.0f);
        screen.SetActive(false);
    }

    Object& screen = AddPanel("start", {0, 0}, {1080, 1920});
    PanelGroup& group = screen.AddComponent<PanelGroup>();
    StartUI& startUI = screen.AddComponent<StartUI>();
    Button& button = Add<Button>("button", {0, 0}, {200, 200});
};

// The centre of the 200 x 200 button, followed by a point well outside it.
constexpr math::Vec2 onStartButton{100, 100};
constexpr math::Vec2 offUI{600, 1000};

}  // namespace

TEST(StartUI, ShowFadesTheScreenInOverATenthOfASecond) {
    StartScene scene;
    scene.startUI.Show();
    EXPECT_TRUE(scene.screen.activeSelf());
    scene.headless.RunFrames(3);
    EXPECT_LT(scene.group.alpha(), 1.0f);
    scene.headless.RunFrames(4);
    EXPECT_EQ(scene.group.alpha(), 1.0f);
    EXPECT_TRUE(scene.group.interactable);
}

TEST(StartUI, ATouchThatBeginsOnAButtonHidesTheScreenOnlyOnceItMovesOff) {
    StartScene scene;
    scene.startUI.Show();
    scene.headless.RunFrames(7);
    scene.headless.PressPointer(onStartButton);
    scene.headless.RunFrames(3);
    EXPECT_TRUE(scene.screen.activeSelf()) << "held on the button";

    scene.headless.MovePointer(offUI);
    scene.headless.RunFrame();
    EXPECT_FALSE(scene.screen.activeSelf()) << "hidden on the frame the touch leaves the UI";
    EXPECT_EQ(scene.group.alpha(), 0.0f);
}

TEST(StartUI, AQuickTapOffTheUIHidesTheScreenAndAShowBringsItBack) {
    StartScene scene;
    scene.startUI.Show();
    scene.headless.RunFrames(7);
    scene.headless.Tap(offUI);  // down and up within one frame
    EXPECT_FALSE(scene.screen.activeSelf());

    scene.startUI.Show();
    scene.headless.RunFrames(7);
    EXPECT_TRUE(scene.screen.activeSelf());
    // The touch is not released here, so the press alone is enough to hide the screen.
    scene.headless.PressPointer(offUI);
    scene.headless.RunFrame();
    EXPECT_FALSE(scene.screen.activeSelf()) << "shown again, it checks touches again";
}
