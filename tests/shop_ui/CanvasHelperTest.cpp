/*
 * Checks how CanvasHelper shows, hides and fades a panel, and how UIHelper reports where the
 * pointer is, in a small scene stepped frame by frame. A panel's state has four parts: the active
 * object, the alpha, and the two flags for interaction and touches. Instant calls switch them
 * together, while a fade moves the alpha over time and sets the flags at its end. PanelScene also
 * counts button presses, so tests can see the effect of touches and not only the flags. Sixty
 * frames make one second.
 */
#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/PanelGroup.h"
#include "shop_ui/CanvasHelper.h"
#include "shop_ui/UIHelper.h"
#include "tests/platform/ui/UiScene.h"

namespace {

// A panel with a button inside it, on the reference screen (a canvas unit is a pixel).
struct PanelScene : UiScene {
    // The listener captures `this`, so the scene has to stay where it was built for as long as the
    // button can be pressed.
    PanelScene() { button.onPress.AddListener([this] { ++presses; }); }

    // This is not the opposite of IsHidden(): during a fade, or after SetHidden on an active
    // panel, both are false.
    bool IsShown() const {
        return panel.activeSelf() && group.alpha() == 1.0f && group.interactable && group.blocksTouches;
    }
    bool IsHidden() const {
        return !panel.activeSelf() && group.alpha() == 0.0f && !group.interactable && !group.blocksTouches;
    }

    Object& panel = AddPanel("panel", {0, 0}, {400, 400});
    PanelGroup& group = panel.AddComponent<PanelGroup>();
    Button& button = Add<Button>("button", {100, 100}, {100, 100}, &panel);
    int presses = 0;
};

// The middle of the button, which spans 100 to 200 on both axes, and therefore inside the panel as
// well.
constexpr math::Vec2 onButton{150, 150};

}  // namespace

TEST(CanvasHelper, InstantShowAndHideSwitchEverythingAndSetHiddenLeavesTheObjectActive) {
    PanelScene scene;
    CanvasHelper::SetHidden(scene.group, true);
    EXPECT_TRUE(scene.panel.activeSelf());
    EXPECT_EQ(scene.group.alpha(), 0.0f);
    EXPECT_FALSE(scene.group.interactable);
    EXPECT_FALSE(scene.group.blocksTouches);

    // The group is already hidden here, so what this call adds is deactivating the object.
    CanvasHelper::Hide(scene.group);
    EXPECT_TRUE(scene.IsHidden());
    CanvasHelper::Show(scene.group);
    EXPECT_TRUE(scene.IsShown());
}

TEST(CanvasHelper, AFadedShowOfAnOpaquePanelMakesItInteractableOnlyWhenTheFadeEnds) {
    PanelScene scene;
    scene.group.interactable = false;
    scene.group.blocksTouches = false;
    // A fade of 0.1 s after a delay of 0.2 s ends at 0.3 s. The alpha is 1 from the start, so only
    // the flags can show when that happens. Frame 18 would fall on the end itself, so the checks
    // stand at 17 and 19.
    CanvasHelper::Show(scene.group, 0.1f, 0.2f);
    scene.headless.RunFrames(17);  // 0.28 s
    EXPECT_EQ(scene.group.alpha(), 1.0f);
    EXPECT_FALSE(scene.group.interactable) << "not yet: delay and duration have not passed";
    EXPECT_FALSE(scene.group.blocksTouches);
    scene.headless.RunFrames(2);  // 0.32 s
    EXPECT_TRUE(scene.IsShown());
}

TEST(CanvasHelper, AFadingOutPanelTakesTouchesUntilTheFadeEnds) {
    PanelScene scene;
    scene.headless.MovePointer(onButton);
    CanvasHelper::Hide(scene.group, 0.25f, 0.0f);
    // Six frames are 0.1 s of the 0.25 s fade, so the alpha lies strictly between its ends.
    scene.headless.RunFrames(6);
    EXPECT_GT(scene.group.alpha(), 0.0f);
    EXPECT_LT(scene.group.alpha(), 1.0f);
    EXPECT_TRUE(UIHelper::isPointerOverUIObject());
    scene.headless.Tap(onButton);
    EXPECT_EQ(scene.presses, 1) << "the button still works during the fade";

    // With the six frames before, these make 15, or 0.25 s, the whole length of the fade.
    scene.headless.RunFrames(9);
    EXPECT_TRUE(scene.IsHidden());
    EXPECT_FALSE(UIHelper::isPointerOverUIObject());
    scene.headless.Tap(onButton);
    EXPECT_EQ(scene.presses, 1);
}

TEST(CanvasHelper, FadesRunOnRealTimeWhileTheGameClockIsStopped) {
    PanelScene scene;
    // The panel starts fully hidden, so the show below has to activate it and raise the alpha from
    // 0.
    CanvasHelper::Hide(scene.group);
    scene.headless.clock().SetTimeScale(0.0f);
    CanvasHelper::Show(scene.group, 0.25f, 0.0f);
    EXPECT_TRUE(scene.panel.activeSelf()) << "active at once";
    // Eight frames are 0.13 s, about half of the fade; the eight after them bring it to 0.27 s,
    // past the end. A fade on the stopped game clock would stay at 0.
    scene.headless.RunFrames(8);
    EXPECT_GT(scene.group.alpha(), 0.3f);
    EXPECT_LT(scene.group.alpha(), 1.0f);
    scene.headless.RunFrames(8);
    EXPECT_TRUE(scene.IsShown());
}

TEST(CanvasHelper, OverlappingFadesBothEndAndTheLastToEndDecides) {
    struct Case {
        const char* what;
        bool showFirst;
        float firstDuration;
        float secondDuration;
        float expectedAlpha;
        bool expectedFlags;
    };
    const Case cases[] = {
        // The hide ends first and deactivates; the show ends later, sets the
        // alpha and flags, and does not reactivate.
        {"long show, short hide", true, 0.5f, 0.2f, 1.0f, true},
        {"long hide, short show", false, 0.5f, 0.2f, 0.0f, false},
    };
    for (const Case& c : cases) {
        PanelScene scene;
        // Starting halfway leaves both the show and the hide some distance to cover.
        scene.group.SetAlpha(0.5f);
        if (c.showFirst) {
            CanvasHelper::Show(scene.group, c.firstDuration, 0.0f);
            CanvasHelper::Hide(scene.group, c.secondDuration, 0.0f);
        } else {
            CanvasHelper::Hide(scene.group, c.firstDuration, 0.0f);
            CanvasHelper::Show(scene.group, c.secondDuration, 0.0f);
        }
        scene.headless.RunFrames(15);  // 0.25 s: the short fade has ended
        // The short fade has just set its own flags, which are the opposite of the final ones. In
        // the first case the hide has switched them off, and the show switches them on at 0.5 s.
        EXPECT_EQ(scene.group.interactable, !c.expectedFlags) << c.what;
        scene.headless.RunFrames(20);  // 0.58 s
        EXPECT_FLOAT_EQ(scene.group.alpha(), c.expectedAlpha) << c.what;
        EXPECT_EQ(scene.group.interactable, c.expectedFlags) << c.what;
        EXPECT_EQ(scene.group.blocksTouches, c.expectedFlags) << c.what;
        EXPECT_FALSE(scene.panel.activeSelf()) << c.what << ": the hide's end deactivated it";
    }
}

// Being over the bottom means being above the lowest eighth, so 240 fails and 240.5 passes. The
// bottom half ends just below 960. Between the two limits both tests are true.
TEST(UIHelper, ThePointerTestsAskForStrictlyMoreOrLess) {
    struct Case {
        float y;
        bool overTheBottom;
        bool onTheBottomHalf;
    };
    // The reference screen is 1920 px high: an eighth is 240, a half 960.
    const Case cases[] = {{0, false, true}, {240, false, true}, {240.5f, true, true}, {959.5f, true, true},
                          {960, true, false}, {1919, true, false}};
    UiScene ui;
    for (const Case& c : cases) {
        ui.headless.MovePointer({600, c.y});
        ui.headless.RunFrame();
        EXPECT_EQ(UIHelper::isPointerOverTheBottom(), c.overTheBottom) << c.y;
        EXPECT_EQ(UIHelper::isPointerOnTheBottomHalf(), c.onTheBottomHalf) << c.y;
    }
}

TEST(UIHelper, OverAUIObjectOnlyWhereAnElementTakesTouches) {
    PanelScene scene;
    struct Case {
        math::Vec2 pointer;
        bool blocksTouches;
        bool over;
    };
    // The point at 300 lies in the panel but outside the button, so the panel alone is enough. The
    // point at 600 misses both. The last case repeats the first point with touches let through,
    // which leaves nothing under the pointer.
    const Case cases[] = {{onButton, true, true}, {{300, 300}, true, true}, {{600, 600}, true, false},
                          {onButton, false, false}};
    for (const Case& c : cases) {
        scene.group.blocksTouches = c.blocksTouches;
        scene.headless.MovePointer(c.pointer);
        scene.headless.RunFrame();
        EXPECT_EQ(UIHelper::isPointerOverUIObject(), c.over) << c.pointer.x << ", " << c.pointer.y;
    }
}
