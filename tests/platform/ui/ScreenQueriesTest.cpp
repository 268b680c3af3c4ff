/*
 * Checks two pointer-height queries of the UI against a table, with a new headless scene for each
 * row so that screen sizes don't mix. Heights count up from the bottom edge.
 */
#include <gtest/gtest.h>

#include "tests/platform/ui/UiScene.h"

// The limits are exclusive: exactly an eighth is not above the bottom
// eighth, exactly half is not in the bottom half.
TEST(ScreenQueries, PointerHeightAgainstTheBottomEighthAndTheBottomHalf) {
    struct Case {
        math::Vec2 screen;
        float y;
        bool aboveBottomEighth;
        bool inBottomHalf;
    };
    // Limits scale with the screen: 1920 high gives 240 and 960, 1000 high gives 125 and 500. Rows
    // sit on and just beside them.
    const Case cases[] = {
        {{1080, 1920}, 0.0f, false, true},      {{1080, 1920}, 239.0f, false, true},
        {{1080, 1920}, 240.0f, false, true},    {{1080, 1920}, 240.5f, true, true},
        {{1080, 1920}, 959.5f, true, true},     {{1080, 1920}, 960.0f, true, false},
        {{1080, 1920}, 1920.0f, true, false},   {{720, 1000}, 125.0f, false, true},
        {{720, 1000}, 126.0f, true, true},      {{720, 1000}, 500.0f, true, false},
    };
    for (const Case& c : cases) {
        UiScene ui(c.screen);
        ui.headless.MovePointer({10.0f, c.y});
        ui.headless.RunFrame();
        EXPECT_EQ(ui.ui().IsPointerAboveBottomEighth(), c.aboveBottomEighth) << c.screen.y << " high, at " << c.y;
        EXPECT_EQ(ui.ui().IsPointerInBottomHalf(), c.inBottomHalf) << c.screen.y << " high, at " << c.y;
    }
}
