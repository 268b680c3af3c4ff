/*
 * Checks which element a screen point reaches, mostly by calling Raycast directly without running
 * a frame. A hit names the image that was struck and the control it belongs to, which may be a
 * parent of that image. Later siblings, children and later canvases lie on top; group flags, image
 * flags and inactive objects take elements out of the search, so that the touch falls through to
 * what lies below.
 */
#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/PanelGroup.h"
#include "tests/platform/ui/UiScene.h"

namespace {

// Two full-screen layers: `back` first, then `front`, whose group holds an
// inner group that holds the front button. Each case sets the layers up and
// names which button a touch in the middle reaches.
struct Case {
    const char* name;
    // The defaults describe a touch that reaches the front button, so a case names only what it
    // changes. Designated initializers must follow the order of these members.
    bool outerBlocks = true;
    bool innerBlocks = true;
    bool frontActive = true;
    bool frontTakesTouches = true;
    bool frontImageEnabled = true;
    bool expectFront = true;
};

// A group over the whole of its parent, with no image of its own.
Object& AddGroup(UiScene& ui, const char* name, Object& parent, bool blocksTouches) {
    Object& object = ui.headless.scene().Create(name, &parent.transform());
    RectTransform& rect = object.AddComponent<RectTransform>();
    rect.anchorMin = {0, 0};
    // Anchored to opposite corners of the parent, with the size added to that span. A size of zero
    // therefore means exactly as large as the parent.
    rect.anchorMax = {1, 1};
    rect.size = {0, 0};
    object.AddComponent<PanelGroup>().blocksTouches = blocksTouches;
    return object;
}

}  // namespace

TEST(HitTest, TouchReachesTheTopmostElementThroughGroupsAndInactiveObjects) {
    const Case cases[] = {
        {.name = "every group blocks"},
        {.name = "outer group lets touches through, inner blocks", .outerBlocks = false, .expectFront = false},
        {.name = "inner group lets touches through", .innerBlocks = false, .expectFront = false},
        {.name = "front button inactive", .frontActive = false, .expectFront = false},
        {.name = "front image takes no touches", .frontTakesTouches = false, .expectFront = false},
        {.name = "front image disabled", .frontImageEnabled = false, .expectFront = false},
    };
    // In the second case the inner group still blocks, yet the touch goes through: one group above
    // the button that lets touches pass is enough.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiScene ui;
        // Made first, so it lies under everything in the outer group and gets whatever the front
        // lets through.
        Button& back = ui.Add<Button>("back", {0, 0}, {1080, 1920});
        Object& outer = AddGroup(ui, "outer", ui.canvasObject, c.outerBlocks);
        Object& inner = AddGroup(ui, "inner", outer, c.innerBlocks);
        Button& front = ui.Add<Button>("front", {0, 0}, {1080, 1920}, &inner);
        front.object().SetActive(c.frontActive);
        front.object().GetComponent<Image>()->takesTouches = c.frontTakesTouches;
        front.object().GetComponent<Image>()->SetEnabled(c.frontImageEnabled);

        // The middle of the 1080 x 1920 area that both buttons cover.
        const UIHit hit = ui.ui().Raycast({540, 960});
        EXPECT_EQ(hit.control, c.expectFront ? static_cast<Control*>(&front) : &back);
    }
}

TEST(HitTest, LaterSiblingsAndChildrenLieOnTop) {
    UiScene ui;
    Button& first = ui.Add<Button>("first", {0, 0}, {200, 200});
    Button& second = ui.Add<Button>("second", {100, 0}, {200, 200});
    Object& badge = ui.AddPanel("badge", {0, 0}, {50, 50}, &first.object());

    // The buttons cover x from 0 to 200 and from 100 to 300. This point is on the first alone,
    // while 150 is in the overlap.
    EXPECT_EQ(ui.ui().Raycast({50, 100}).control, &first);
    EXPECT_EQ(ui.ui().Raycast({150, 100}).control, &second) << "the later sibling covers the overlap";
    const UIHit onBadge = ui.ui().Raycast({25, 25});
    EXPECT_EQ(onBadge.image, badge.GetComponent<Image>());
    EXPECT_EQ(onBadge.control, &first) << "an image inside a button reaches that button";
}

TEST(HitTest, RotationAndScaleOfTheTransformApplyAboutThePivot) {
    UiScene ui;
    // 200 x 20 bar centred on (540, 960), turned upright.
    Object& bar = ui.AddPanel("bar", {0, 0}, {200, 20});
    RectTransform& rect = *bar.GetComponent<RectTransform>();
    rect.pivot = {0.5f, 0.5f};
    rect.anchoredPosition = {540, 960};
    bar.transform().SetLocalEulerAngles({0, 0, 90});
    // Upright, the bar covers x 530 to 550 and y 860 to 1060. A bar still lying flat would cover x
    // 440 to 640, missing this point and catching the next one.
    EXPECT_NE(ui.ui().Raycast({540, 1050}).image, nullptr);
    EXPECT_EQ(ui.ui().Raycast({630, 960}).image, nullptr);

    // Doubling the 20 makes the bar 40 wide on the screen, x 520 to 560. The point at 555 is now
    // inside and would have missed before.
    bar.transform().SetLocalScale({1, 2, 1});  // local y is now across the screen
    EXPECT_NE(ui.ui().Raycast({555, 960}).image, nullptr);
    EXPECT_EQ(ui.ui().Raycast({570, 960}).image, nullptr);
}

TEST(HitTest, PointerOverUICountsElementsThatTakeTouchesWhetherOrNotInteractable) {
    UiScene ui;
    ui.Add<Button>("disabled", {0, 0}, {100, 100}).interactable = false;
    ui.AddPanel("ghost", {200, 0}, {100, 100}).GetComponent<Image>()->takesTouches = false;

    struct Point {
        math::Vec2 position;
        bool over;
    };
    // In turn: a button that is not interactable, a panel that takes no touches, and empty screen.
    // The move takes effect in the frame that follows it.
    for (const Point p : {Point{{50, 50}, true}, Point{{250, 50}, false}, Point{{500, 500}, false}}) {
        ui.headless.MovePointer(p.position);
        ui.headless.RunFrame();
        EXPECT_EQ(ui.ui().IsPointerOverUI(), p.over) << p.position.x << ", " << p.position.y;
    }
}

TEST(HitTest, LaterCanvasLiesOnTopAndAnInactiveCanvasTakesNothing) {
    UiScene ui;
    Button& below = ui.Add<Button>("below", {0, 0}, {100, 100});
    Object& overlay = ui.headless.scene().Create("overlay canvas");
    overlay.AddComponent<Canvas>();
    // Parented to the second canvas, and placed exactly over the button of the first.
    Object& cover = ui.AddPanel("cover", {0, 0}, {100, 100}, &overlay);

    EXPECT_EQ(ui.ui().Raycast({50, 50}).image, cover.GetComponent<Image>());
    // Switching off the canvas object takes its children out of the search as well, which uncovers
    // the button.
    overlay.SetActive(false);
    EXPECT_EQ(ui.ui().Raycast({50, 50}).control, &below);
}
