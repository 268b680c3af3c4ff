#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "tests/platform/ui/UiScene.h"

namespace {

// An element of `size` anchored at `anchor` of the canvas, its pivot there too.
RectTransform& AddAnchored(UiScene& ui, math::Vec2 anchor, math::Vec2 size) {
    RectTransform& rect = *ui.AddPanel("anchored", {0, 0}, size).GetComponent<RectTransform>();
    rect.anchorMin = rect.anchorMax = rect.pivot = anchor;
    return rect;
}

void ExpectCorners(const RectTransform& rect, math::Vec2 bottomLeft, math::Vec2 topRight) {
    const auto corners = rect.ScreenCorners();
    EXPECT_NEAR(corners[0].x, bottomLeft.x, 1e-3f);
    EXPECT_NEAR(corners[0].y, bottomLeft.y, 1e-3f);
    EXPECT_NEAR(corners[2].x, topRight.x, 1e-3f);
    EXPECT_NEAR(corners[2].y, topRight.y, 1e-3f);
}

}  // namespace

TEST(Canvas, ScaleFitsTheReferenceInsideTheScreen) {
    struct Case {
        math::Vec2 screen;
        float scale;
        math::Vec2 size;  // canvas units
    };
    const Case cases[] = {
        {{1080, 1920}, 1.0f, {1080, 1920}},
        {{540, 960}, 0.5f, {1080, 1920}},
        {{1080, 2340}, 1.0f, {1080, 2340}},      // a taller phone: the width matches
        {{1920, 1080}, 0.5625f, {3413.33f, 1920}},  // a landscape window: the height matches
        {{0, 0}, 1.0f, {0, 0}},                 // no area: a usable scale, not a division by zero
    };
    for (const Case& c : cases) {
        UiScene ui(c.screen);
        SCOPED_TRACE(testing::Message() << c.screen.x << " x " << c.screen.y);
        EXPECT_FLOAT_EQ(ui.canvas.scaleFactor(), c.scale);
        EXPECT_NEAR(ui.canvas.size().x, c.size.x, 0.01f);
        EXPECT_NEAR(ui.canvas.size().y, c.size.y, 0.01f);
    }
}

TEST(Canvas, ElementsFollowTheirAnchorsOnANonReferenceScreen) {
    UiScene ui({720, 1560});  // scale 2/3, canvas 1080 x 2340
    RectTransform& topRight = AddAnchored(ui, {1, 1}, {300, 150});
    topRight.anchoredPosition = {-30, -60};
    ExpectCorners(topRight, {500, 1420}, {700, 1520});

    RectTransform& bar = AddAnchored(ui, {0, 0.5f}, {-100, 90});
    bar.anchorMax = {1, 0.5f};  // stretched across, 50 units short of each side
    bar.pivot = {0.5f, 0.5f};
    ExpectCorners(bar, {33.3333f, 750}, {686.6667f, 810});
}

TEST(Canvas, NestedElementsComposeAnchorsPivotAndScale) {
    UiScene ui({540, 960});  // scale 1/2
    RectTransform& panel = AddAnchored(ui, {0.5f, 0.5f}, {400, 200});
    panel.transform().SetLocalScale({2, 2, 1});
    RectTransform& corner = *ui.AddPanel("corner", {10, 20}, {50, 50}, &panel.object()).GetComponent<RectTransform>();
    // The panel spans 800 x 400 canvas units about the centre, from (140, 760);
    // its child starts 20, 40 canvas units further in and spans 100.
    ExpectCorners(corner, {80, 400}, {130, 450});
}

TEST(Canvas, TouchesAreHitInScreenPixelsThroughTheScale) {
    UiScene ui({540, 960});
    Button& button = ui.Add<Button>("button", {100, 100}, {200, 200});  // pixels 50..150
    int presses = 0;
    button.onPress.AddListener([&] { ++presses; });
    ui.headless.Tap({149, 149});
    ui.headless.Tap({151, 100});
    EXPECT_EQ(presses, 1);
}
