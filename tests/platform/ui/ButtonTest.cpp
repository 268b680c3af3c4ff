/*
 * Drives buttons with a scripted pointer on a headless engine and counts the calls their listeners
 * receive. Pointer calls queue input that the tests check after RunFrame(), while the counts are
 * checked straight after Tap(), with no further frame. The cases cover where a press starts and
 * ends, when interactability is looked at, and what a throwing listener leaves working. Each test
 * builds its own scene, so counts start at zero.
 */
#include <stdexcept>

#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/PanelGroup.h"
#include "tests/platform/ui/UiScene.h"

namespace {

// Two buttons side by side, each counting its presses.
struct TwoButtons : UiScene {
    // The members below are initialized before this body runs, so both buttons exist here. The
    // listeners hold `this`, so the scene must stay where it was built.
    TwoButtons() {
        left.onPress.AddListener([this] { ++leftPresses; });
        right.onPress.AddListener([this] { ++rightPresses; });
    }

    Button& left = Add<Button>("left", {0, 0}, {100, 100});
    Button& right = Add<Button>("right", {200, 0}, {100, 100});
    int leftPresses = 0;
    int rightPresses = 0;
};

// The buttons span x 0 to 100 and 200 to 300, so x = 150 falls in the gap between them.
constexpr math::Vec2 onLeft{50, 50};
constexpr math::Vec2 onRight{250, 50};
constexpr math::Vec2 offBoth{150, 50};

}  // namespace

TEST(Button, PressFiresOnReleaseOverTheSameButton) {
    TwoButtons ui;
    ui.headless.PressPointer(onLeft);
    ui.headless.RunFrame();
    EXPECT_EQ(ui.leftPresses, 0) << "not yet: the pointer is still down";
    ui.headless.ReleasePointer(onLeft);
    ui.headless.RunFrame();
    EXPECT_EQ(ui.leftPresses, 1);

    ui.headless.Tap(onLeft);
    EXPECT_EQ(ui.leftPresses, 2) << "a press and release within one frame";
    EXPECT_EQ(ui.rightPresses, 0);
}

TEST(Button, PressThatEndsOverAnotherButtonOrNothingPressesNeither) {
    for (const math::Vec2 end : {onRight, offBoth}) {
        TwoButtons ui;
        ui.headless.PressPointer(onLeft);
        ui.headless.RunFrame();
        ui.headless.MovePointer(end);
        ui.headless.ReleasePointer(end);
        ui.headless.RunFrame();
        EXPECT_EQ(ui.leftPresses, 0);
        EXPECT_EQ(ui.rightPresses, 0);
    }
}

TEST(Button, PressThatLeavesAndComesBackBeforeTheReleasePresses) {
    TwoButtons ui;
    ui.headless.PressPointer(onLeft);
    ui.headless.RunFrame();
    // The frame after this move lets the UI see the pointer away from the button; without it, the
    // release position would replace the move unseen.
    ui.headless.MovePointer(onRight);
    ui.headless.RunFrame();
    ui.headless.ReleasePointer(onLeft);
    ui.headless.RunFrame();
    EXPECT_EQ(ui.leftPresses, 1);
    EXPECT_EQ(ui.rightPresses, 0);
}

TEST(Button, InsideANonInteractableGroupTheButtonIsNotPressed) {
    TwoButtons ui;
    // outer (not interactable) > inner (interactable) > button
    Object& outer = ui.AddPanel("outer", {400, 0}, {300, 300});
    PanelGroup& outerGroup = outer.AddComponent<PanelGroup>();
    outerGroup.interactable = false;
    Object& inner = ui.AddPanel("inner", {0, 0}, {300, 300}, &outer);
    inner.AddComponent<PanelGroup>();
    // Both panels add their offsets: the button starts at x = 400 and ends at 500, so a tap at
    // (450, 50) lands in its middle.
    Button& nested = ui.Add<Button>("nested", {0, 0}, {100, 100}, &inner);
    int presses = 0;
    nested.onPress.AddListener([&] { ++presses; });

    ui.headless.Tap({450, 50});
    EXPECT_EQ(presses, 0);
    EXPECT_TRUE(ui.ui().IsPointerOverUI()) << "a button that cannot be pressed still takes the touch";
    outerGroup.interactable = true;
    ui.headless.Tap({450, 50});
    EXPECT_EQ(presses, 1);
}

TEST(Button, ButtonThatStopsBeingInteractableBeforeTheReleaseIsNotPressed) {
    TwoButtons ui;
    ui.headless.PressPointer(onLeft);
    ui.headless.RunFrame();
    // Changed between press and release, so the press itself was accepted and only the state at
    // the release can stop the click.
    ui.left.interactable = false;
    ui.headless.ReleasePointer(onLeft);
    ui.headless.RunFrame();
    EXPECT_EQ(ui.leftPresses, 0);

    ui.left.interactable = true;
    ui.headless.Tap(onLeft);
    EXPECT_EQ(ui.leftPresses, 1);
}

TEST(Button, ListenerThatThrowsIsLoggedAndTheFrameGoesOn) {
    TwoButtons ui;
    // Added after the counting listener, which therefore runs first and still counts this tap.
    ui.left.onPress.AddListener([] { throw std::runtime_error("no such sprite"); });
    ui.headless.Tap(onLeft);
    EXPECT_EQ(ui.leftPresses, 1) << "listeners before the failing one ran";
    EXPECT_TRUE(ui.headless.log().Contains("ui: left, click: no such sprite"));
    ui.headless.Tap(onRight);
    EXPECT_EQ(ui.rightPresses, 1);
}

TEST(Button, APressOnAButtonThatIsNotInteractableIsReportedRefusedInItsFrameAndNeverClicks) {
    TwoButtons ui;
    int refused = 0;
    ui.left.onRefusedPress.AddListener([&] { ++refused; });
    ui.left.interactable = false;
    ui.headless.PressPointer(onLeft);
    ui.headless.RunFrame();
    EXPECT_EQ(refused, 1) << "at the press, not the release";
    // Interactable again before the release, so the missing click can only come from the refused
    // press, not from the button's state at the release.
    ui.left.interactable = true;
    ui.headless.ReleasePointer(onLeft);
    ui.headless.RunFrame();
    EXPECT_EQ(ui.leftPresses, 0) << "the refused press does not click at its release";

    ui.headless.Tap(onLeft);
    EXPECT_EQ(ui.leftPresses, 1);
    EXPECT_EQ(refused, 1) << "an interactable button refuses nothing";
    ui.headless.Tap(offBoth);
    EXPECT_EQ(refused, 1);
}
