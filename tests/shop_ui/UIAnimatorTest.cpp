/*
 * Runs a UIAnimator in simulated time and samples position and scale at chosen moments of its
 * loops. An element with a RectTransform bobs through its anchored position, any other object
 * through its local position. The samples build on one another, as each run continues from the
 * last.
 */
#include <gtest/gtest.h>

#include "shop_ui/UIAnimator.h"
#include "tests/platform/ui/UiScene.h"

TEST(UIAnimator, AUIElementPulsesAndBobsBackAndForthForEver) {
    UiScene ui;
    Object& badge = ui.AddPanel("badge", {100, 200}, {50, 50});
    RectTransform& rect = *badge.GetComponent<RectTransform>();
    UIAnimator& animator = badge.AddComponent<UIAnimator>();
    animator.levitationAmount = 10.0f;
    badge.transform().SetLocalScale(math::Vec3(2.0f));

    ui.headless.RunSeconds(0.5f);  // the first frame starts the animations and already moves them
    EXPECT_NEAR(rect.anchoredPosition.y, 210.0f, 1e-3f) << "top of the bob";
    // The pulse takes 2 s to grow by a quarter, so after 0.5 s it has done a quarter of that: 2 *
    // 1.0625 = 2.125.
    EXPECT_NEAR(badge.transform().localScale().x, 2.0f * (1.0f + 0.25f / 4.0f), 1e-3f) << "linear pulse";
    ui.headless.RunSeconds(0.5f);
    EXPECT_NEAR(rect.anchoredPosition.y, 200.0f, 1e-3f);
    ui.headless.RunSeconds(1.0f);
    EXPECT_NEAR(badge.transform().localScale().x, 2.5f, 1e-3f) << "far end of the pulse";
    ui.headless.RunSeconds(2.0f);
    EXPECT_NEAR(badge.transform().localScale().x, 2.0f, 1e-3f);
    EXPECT_NEAR(rect.anchoredPosition.y, 200.0f, 1e-3f);
    // Makes 8.5 s in all, half way through a one-second bob again.
    ui.headless.RunSeconds(4.5f);
    EXPECT_NEAR(rect.anchoredPosition.y, 210.0f, 1e-3f) << "still going";
    EXPECT_EQ(rect.anchoredPosition.x, 100.0f);
}

TEST(UIAnimator, AnObjectOutsideTheUIBobsItsLocalPositionAndSwitchedOffPartsStayStill) {
    HeadlessEngine headless;
    Object& coin = headless.scene().Create("coin");
    coin.transform().SetLocalPosition({1.0f, 2.0f, 3.0f});
    UIAnimator& animator = coin.AddComponent<UIAnimator>();
    animator.shouldScale = false;
    headless.RunSeconds(0.5f);
    EXPECT_NEAR(coin.transform().localPosition().y, 2.5f, 1e-4f);
    EXPECT_EQ(coin.transform().localScale(), math::Vec3(1.0f));
}
