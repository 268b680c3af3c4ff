/*
 * Checks the shop panel as a whole: which of its three buttons a tutorial leaves usable, how a
 * button is found by its key, and how the panel hides. The tests start from RichShop, whose money
 * covers all three upgrades, so an unavailable button is the work of a lock and not of the price.
 * Locks show in the buttons after a few frames, whereas lookups and hiding are checked at once.
 */
#include <array>
#include <cstdint>

#include <gtest/gtest.h>

#include "tests/shop_ui/ShopScene.h"

namespace {

// Merge, add coin, income: overlay hidden and interactable.
std::array<bool, 3> Available(const ShopScene& scene) {
    auto available = [](const UpgradeButton* button) {
        return !button->overlay->activeSelf() && button->button->interactable;
    };
    return {available(scene.mergeButton), available(scene.addCoinButton), available(scene.incomeButton)};
}

// Builds in its constructor, so the button pointers and the panel are ready as soon as a test
// declares one.
struct RichShop : ShopScene {
    RichShop() : ShopScene(std::make_shared<StoreSnapshot>(StoreSnapshot{{"KEY_INT_CoinCount", std::int32_t{5000}}})) {
        Build();
    }
};

}  // namespace

TEST(UpgradeUI, ATutorialKeyLeavesOnlyItsButtonUsableAndAnyOtherKeyReleasesAll) {
    struct Case {
        KeyForInt key;
        std::array<bool, 3> available;
    };
    const Case cases[] = {
        {KeyForInt::IncomeUpgrade, {false, false, true}},   {KeyForInt::AddCoinLevel, {false, true, false}},
        {KeyForInt::MergeCoinsLevel, {true, false, false}}, {KeyForInt::ShieldUpgrade, {true, true, true}},
        {KeyForInt::AddCoinLevel, {false, true, false}},    {KeyForInt::HighestLevelReached, {true, true, true}},
    };
    // One scene serves all rows, so their order matters: a key must also free the button that the
    // row before it locked, and the rows that release all follow rows that locked two.
    RichShop scene;
    for (const Case& c : cases) {
        SCOPED_TRACE(NameOf(c.key));
        scene.shop->DisableButtonsForTutorial(c.key);
        scene.headless.RunFrames(3);
        EXPECT_EQ(Available(scene), c.available);
    }
}

TEST(UpgradeUI, LockingForTheTutorialHoldsAllThreeButtons) {
    RichShop scene;
    // Leaves income usable first, so that the full lock has to take back a button the tutorial had
    // allowed.
    scene.shop->DisableButtonsForTutorial(KeyForInt::IncomeUpgrade);
    scene.shop->LockButtonsForTutorial();
    scene.headless.RunFrames(3);
    EXPECT_EQ(Available(scene), (std::array<bool, 3>{false, false, false}));
    scene.Press(*scene.incomeButton);
    EXPECT_EQ(scene.money(), 5000);
}

TEST(UpgradeUI, ButtonsAreFoundByTheirPlaceInTheList) {
    RichShop scene;
    EXPECT_EQ(scene.shop->GetButtonWithKey(KeyForInt::MergeCoinsLevel), scene.mergeButton);
    EXPECT_EQ(scene.shop->GetButtonWithKey(KeyForInt::AddCoinLevel), scene.addCoinButton);
    EXPECT_EQ(scene.shop->GetButtonWithKey(KeyForInt::IncomeUpgrade), scene.incomeButton);
    EXPECT_EQ(scene.shop->GetButtonWithKey(KeyForInt::SpeedUpgrade), nullptr);
    EXPECT_EQ(scene.shop->GetButtonWithKey(KeyForInt::ShieldUpgrade), nullptr);

    // One entry is left, so the place of the add coin button lies past the end and the lookup must
    // check the size before it indexes.
    scene.shop->upgradeButtons.resize(1);
    EXPECT_EQ(scene.shop->GetButtonWithKey(KeyForInt::AddCoinLevel), nullptr) << "a list too short to hold it";
    scene.shop->DisableButtonsForTutorial(KeyForInt::MergeCoinsLevel);  // touches only the buttons there are
}

TEST(UpgradeUI, HideTakesTheShownPanelAwayAtOnce) {
    RichShop scene;
    PanelGroup& panel = *scene.shop->canvasGroup;
    scene.shop->Show();
    scene.headless.RunFrames(12);  // past the 0.1 s fade
    // These two must hold first: on a panel that never appeared, the checks after Hide would pass
    // without proving anything.
    ASSERT_EQ(panel.alpha(), 1.0f);
    ASSERT_TRUE(panel.interactable);

    scene.shop->Hide();
    EXPECT_EQ(panel.alpha(), 0.0f);
    EXPECT_FALSE(panel.interactable);
    EXPECT_FALSE(panel.blocksTouches);
    EXPECT_FALSE(panel.object().activeSelf());
}
