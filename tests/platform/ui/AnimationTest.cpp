/*
 * Runs the animation shortcuts for UI elements against real UI components: anchored position,
 * group alpha and image fill. One test checks the values halfway and at the end, the other that
 * the fill stays within its limit under an ease that shoots past its end.
 */
#include <gtest/gtest.h>

#include "platform/tween/Tween.h"
#include "platform/ui/PanelGroup.h"
#include "tests/platform/ui/UiScene.h"

// Each animation runs linearly over 1 s; halfway it is halfway.
TEST(UIAnimation, AnchoredPositionAlphaAndFillMoveToTheirEnds) {
    UiScene ui;
    Object& panel = ui.AddPanel("panel", {0, 0}, {100, 100});
    RectTransform& rect = *panel.GetComponent<RectTransform>();
    PanelGroup& group = panel.AddComponent<PanelGroup>();
    Image& image = *panel.GetComponent<Image>();
    image.SetFillAmount(0.0f);

    tween::AnchorPosTo(rect, {200, 40}, 1.0f).Ease(Ease::Linear);
    tween::FadeTo(group, 0.0f, 1.0f).Ease(Ease::Linear);
    tween::FillTo(image, 1.0f, 1.0f).Ease(Ease::Linear);
    ui.headless.RunSeconds(0.5f);
    EXPECT_NEAR(rect.anchoredPosition.x, 100.0f, 1e-3f);
    EXPECT_NEAR(group.alpha(), 0.5f, 1e-4f);
    EXPECT_NEAR(image.fillAmount(), 0.5f, 1e-4f);
    EXPECT_NEAR(rect.ScreenCorners()[0].x, 100.0f, 1e-3f) << "the element is drawn and hit where it moved";

    ui.headless.RunSeconds(0.5f);
    // Compared exactly: the last pass has to land on the end value itself, with no rounding left
    // over.
    EXPECT_EQ(rect.anchoredPosition, math::Vec2(200, 40));
    EXPECT_EQ(group.alpha(), 0.0f);
    EXPECT_EQ(image.fillAmount(), 1.0f);
}

TEST(UIAnimation, AnOvershootingEaseNeverTakesTheFillPastFull) {
    UiScene ui;
    Image& image = *ui.AddPanel("bar", {0, 0}, {100, 20}).GetComponent<Image>();
    image.SetFillAmount(0.5f);
    tween::FillTo(image, 1.0f, 1.0f).Ease(Ease::OutElastic);
    // Looks at every frame, because an elastic ease passes its end in the middle of the animation
    // and has settled again by the last frame.
    for (int frame = 0; frame < 60; ++frame) {
        ui.headless.RunFrame();
        ASSERT_LE(image.fillAmount(), 1.0f) << "frame " << frame;
    }
}
