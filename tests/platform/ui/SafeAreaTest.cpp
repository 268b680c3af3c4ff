/*
 * Checks that a safe-area layer shrinks to the part of the screen left free by the insets, and
 * that a misplaced layer is reported. The insets go in through the headless input, a frame is run
 * so the layer can react, and the resulting rectangle is read back as screen corners in pixels.
 */
#include <gtest/gtest.h>

#include "platform/backends/headless/HeadlessEngine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SafeArea.h"

// On a 1170 x 2532 phone a canvas unit is 1.0833 pixels: the layer keeps
// the insets' pixels clear, in canvas units, and follows them when they change.
TEST(SafeArea, TheLayerCoversTheCanvasLessTheInsetsAndFollowsThem) {
    HeadlessEngine headless;
    headless.engine().input().SetScreenSize({1170.0f, 2532.0f});
    Object& canvas = headless.scene().Create("canvas");
    canvas.AddComponent<Canvas>();
    Object& layer = headless.scene().Create("layer", &canvas.transform());
    RectTransform& rect = layer.AddComponent<RectTransform>();
    layer.AddComponent<SafeArea>();
    headless.RunFrame();
    auto corners = [&] { return rect.ScreenCorners(); };  // bottom-left, top-left, top-right, bottom-right
    EXPECT_NEAR(corners()[0].x, 0.0f, 1e-3f);
    EXPECT_NEAR(corners()[2].y, 2532.0f, 1e-3f) << "no insets: the whole screen";

    headless.engine().input().SetSafeAreaInsets({.left = 30.0f, .right = 10.0f, .top = 141.0f, .bottom = 102.0f});
    headless.RunFrame();
    // The insets go from pixels to canvas units and back, so 30 pixels become about 27.7 units and
    // return as 30; the tolerance leaves room for rounding. The right edge is 1170 - 10 = 1160.
    EXPECT_NEAR(corners()[0].x, 30.0f, 1e-2f);
    EXPECT_NEAR(corners()[0].y, 102.0f, 1e-2f);
    EXPECT_NEAR(corners()[2].x, 1160.0f, 1e-2f);
    EXPECT_NEAR(corners()[2].y, 2532.0f - 141.0f, 1e-2f);
}

TEST(SafeArea, ALayerThatIsNotOnACanvasSaysSoOnceAndStaysAsItIs) {
    HeadlessEngine headless;
    Object& loose = headless.scene().Create("loose");
    loose.AddComponent<RectTransform>();
    loose.AddComponent<SafeArea>();
    headless.RunFrames(3);
    // Counting all lines over three frames proves both that the message is not repeated and that
    // nothing else is logged.
    EXPECT_EQ(headless.log().lines().size(), 1u);
    EXPECT_TRUE(headless.log().Contains("ui: safe area 'loose' needs a rect directly on a canvas"));
}
