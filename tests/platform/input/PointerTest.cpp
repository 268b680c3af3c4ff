/*
 * Feeds pointer events to a headless engine and reads the same Input after each frame. Down and up
 * last for one frame, while held lasts from the press until the release.
 */
#include <gtest/gtest.h>

#include "platform/backends/headless/HeadlessEngine.h"

TEST(Pointer, DownHeldAndUpEachShowForTheirFrame) {
    HeadlessEngine headless;
    const Input& input = headless.engine().input();
    headless.PressPointer({100, 200});
    headless.RunFrame();
    EXPECT_TRUE(input.IsPointerDown());
    EXPECT_TRUE(input.IsPointerHeld());
    EXPECT_EQ(input.pointerPosition(), math::Vec2(100, 200));
    headless.MovePointer({150, 250});
    headless.RunFrame();
    EXPECT_FALSE(input.IsPointerDown()) << "down only in the frame of the press";
    EXPECT_TRUE(input.IsPointerHeld());
    EXPECT_EQ(input.pointerPosition(), math::Vec2(150, 250));
    headless.ReleasePointer({150, 250});
    headless.RunFrame();
    EXPECT_TRUE(input.IsPointerUp());
    EXPECT_FALSE(input.IsPointerHeld());
    headless.RunFrame();
    EXPECT_FALSE(input.IsPointerUp());
}

TEST(Pointer, TapWithinOneFrameShowsBothDownAndUp) {
    HeadlessEngine headless;
    const Input& input = headless.engine().input();
    // No RunFrame follows: Tap alone must leave both edges readable, with held already false since
    // the pointer has been let go.
    headless.Tap({10, 10});
    EXPECT_TRUE(input.IsPointerDown());
    EXPECT_TRUE(input.IsPointerUp());
    EXPECT_FALSE(input.IsPointerHeld());
}
