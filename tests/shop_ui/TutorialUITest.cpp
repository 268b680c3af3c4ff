// The tutorial and the shop on the real game scene, pressed as a player
// presses them.
#include <cstdint>
#include <initializer_list>

#include <gtest/gtest.h>

#include "board/BoardManager.h"
#include "tests/shop_ui/ShopSession.h"

namespace {

// Builds a save in which each listed step flag holds 1, the value the tests below read back for a
// finished step. A flag left out is simply missing from the store, as in a game where that step
// was never reached.
std::shared_ptr<StoreSnapshot> StoreWithSteps(std::initializer_list<const char*> done) {
    auto storage = std::make_shared<StoreSnapshot>();
    for (const char* flag : done) storage->emplace(flag, std::int32_t{1});
    return storage;
}

// Compares in screen pixels: the hand's pivot must share the button point's x and sit 100 canvas
// units lower in y. The distance is multiplied by the canvas scale, so at a scale of 0.5 the
// expected offset is -50 pixels, and the check holds at other screen sizes too.
void ExpectHandUnder(ShopSession& session, KeyForInt key) {
    const math::Vec2 offset = RectPlacement::PivotOnScreen(*session.tutorial().handTransform) - session.PointOf(key);
    const float canvasUnit = session.tutorial().handTransform->object().GetComponentInParent<Canvas>()->scaleFactor();
    EXPECT_NEAR(offset.x, 0.0f, 1e-2f);
    EXPECT_NEAR(offset.y, -100.0f * canvasUnit, 1e-2f);
}

}  // namespace

TEST(Tutorial, ANewPlayerBuysIncomeThenACoinAsTheTutorialAsks) {
    // Money enough for every button, so that only the tutorial's locks hold them.
    ShopSession session(StoreWithInts({{"FirstTime", 1}, {"KEY_INT_CoinCount", 1000}}));
    EXPECT_EQ(session.tutorialText(), "Click To Add Income Point");
    EXPECT_TRUE(session.tutorial().blockImage->activeSelf());
    ExpectHandUnder(session, KeyForInt::IncomeUpgrade);
    EXPECT_TRUE(session.IsUsable(KeyForInt::IncomeUpgrade));
    EXPECT_FALSE(session.IsUsable(KeyForInt::AddCoinLevel)) << "affordable, but locked by the tutorial";
    EXPECT_FALSE(session.IsUsable(KeyForInt::MergeCoinsLevel));

    // Read before the press, because the purchase raises the stored level and GetPrice works from
    // that level.
    const std::int32_t incomePrice = session.data.Upgrade(KeyForInt::IncomeUpgrade).GetPrice();
    session.Press(KeyForInt::IncomeUpgrade);
    EXPECT_EQ(session.money(), 1000 - incomePrice);
    // Two similar keys are involved: the one with the KEY_INT_ prefix holds the upgrade's level,
    // the bare name holds the tutorial's step flag.
    EXPECT_EQ(session.SavedInt("KEY_INT_IncomeUpgrade"), 1);
    EXPECT_EQ(session.SavedInt("IncomeUpgrade"), 1) << "the step is saved at once";
    EXPECT_FALSE(session.tutorialShown());
    EXPECT_FALSE(session.tutorial().blockImage->activeSelf());
    EXPECT_FALSE(session.tutorial().handTransform->object().activeSelf());

    // The pause before the add-coin step locks every tutorial button.
    EXPECT_FALSE(session.IsUsable(KeyForInt::IncomeUpgrade));
    EXPECT_FALSE(session.IsUsable(KeyForInt::AddCoinLevel));
    session.Press(KeyForInt::IncomeUpgrade);
    EXPECT_EQ(session.SavedInt("KEY_INT_IncomeUpgrade"), 1) << "no second income purchase in the pause";
    session.headless.RunSeconds(0.15f);
    EXPECT_FALSE(session.tutorialShown()) << "0.18 s after the close";

    // Brings the time since the close to about 0.28 s, so together with the check above this
    // brackets the start of the add-coin step between 0.18 and 0.28 s.
    session.headless.RunSeconds(0.1f);
    EXPECT_EQ(session.tutorialText(), "Click To Add Coin");
    EXPECT_TRUE(session.tutorialShown());
    // Unlike the income and merge steps, the add-coin step runs without the block image.
    EXPECT_FALSE(session.tutorial().blockImage->activeSelf());
    ExpectHandUnder(session, KeyForInt::AddCoinLevel);
    EXPECT_TRUE(session.IsUsable(KeyForInt::AddCoinLevel));
    EXPECT_FALSE(session.IsUsable(KeyForInt::IncomeUpgrade));
    EXPECT_FALSE(session.hintShown());

    // The balance is sampled afresh, so the next check measures this purchase alone.
    const std::int32_t before = session.money();
    const std::int32_t coinPrice = session.data.Upgrade(KeyForInt::AddCoinLevel).GetPrice();
    session.Press(KeyForInt::AddCoinLevel);
    EXPECT_EQ(session.money(), before - coinPrice);
    EXPECT_EQ(session.SavedInt("AddCoinLevel"), 1);
    EXPECT_FALSE(session.tutorialShown());
    EXPECT_TRUE(session.hintShown()) << "the coin tutorial is over";
    session.headless.RunSeconds(0.1f);
    EXPECT_GT(session.director().boardManager->rotationSpeed(), 0.0f) << "and the board turns";

    // Usability is read only after more time has run, since a button becomes interactable again
    // through the poll in the physics steps, not at the moment of release.
    session.headless.RunSeconds(0.1f);
    EXPECT_TRUE(session.IsUsable(KeyForInt::IncomeUpgrade)) << "every button is released";
}

// Starts a fresh session from each set of saved flags and checks which step it picks. The add-coin
// flag alone ends the opening tutorial: the last case lacks the income flag, yet shows the hint
// and no step.
TEST(Tutorial, ALaterStartResumesFromTheSavedSteps) {
    struct Case {
        const char* name;
        std::initializer_list<const char*> done;
        const char* text;  // null: no tutorial shows
        bool hintShown;
    };
    const Case cases[] = {
        {"income done", {"IncomeUpgrade"}, "Click To Add Coin", false},
        {"add coin done", {"IncomeUpgrade", "AddCoinLevel"}, nullptr, true},
        {"add coin done, whatever the merge step says", {"AddCoinLevel", "MergeCoinsLevel"}, nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShopSession session(StoreWithSteps(c.done));
        EXPECT_EQ(session.tutorialShown(), c.text != nullptr);
        // The null of a case without a tutorial must not reach this comparison, which would read
        // it as a C string.
        if (c.text != nullptr) {
            EXPECT_EQ(session.tutorialText(), c.text);
        }
        EXPECT_EQ(session.hintShown(), c.hintShown);
    }
}

// Closing the step depends on the press, not on a successful purchase. The level therefore stays 0
// while the step flag becomes 1, and the player is not held in a step they can no longer pay for.
TEST(Tutorial, APressThePurchaseRefusesStillClosesTheTutorial) {
    ShopSession session;
    ASSERT_TRUE(session.IsUsable(KeyForInt::IncomeUpgrade));
    // Spent between two physics steps: the button is still interactable.
    session.director().coinCountManager->SpendCoins(session.money());
    session.headless.Tap(session.PointOf(KeyForInt::IncomeUpgrade));
    EXPECT_EQ(session.SavedInt("KEY_INT_IncomeUpgrade"), 0) << "nothing bought";
    EXPECT_EQ(session.SavedInt("IncomeUpgrade"), 1);
    EXPECT_FALSE(session.tutorialShown());
}

// A new session is running the income step, so closing with another step's key must neither hide
// the tutorial nor mark that other step as done.
TEST(Tutorial, OnlyTheRunningStepsKeyClosesIt) {
    ShopSession session;
    session.tutorial().CloseTutorial(KeyForInt::AddCoinLevel);
    session.tutorial().CloseTutorial(KeyForInt::MergeCoinsLevel);
    EXPECT_TRUE(session.tutorialShown());
    EXPECT_EQ(session.SavedInt("AddCoinLevel"), 0);
    EXPECT_EQ(session.SavedInt("MergeCoinsLevel"), 0);
}

// The button moves after the hand was first placed, so the check passes only if the hand is
// positioned again while the step runs. One frame must be enough.
TEST(Tutorial, TheHandFollowsItsButton) {
    ShopSession session;
    RectTransform::Of(session.button(KeyForInt::IncomeUpgrade).object())->anchoredPosition += math::Vec2(-200.0f, 300.0f);
    session.headless.RunFrame();
    ExpectHandUnder(session, KeyForInt::IncomeUpgrade);
}

// With income already done, the session starts in the add-coin step, which the merge step then
// takes over. From there only the merge key closes the tutorial, and the flag of the interrupted
// step stays unset.
TEST(Tutorial, TheMergeStepReplacesARunningStepAndHidesTheHintUntilItCloses) {
    ShopSession session(StoreWithSteps({"IncomeUpgrade"}));
    session.tutorial().DoMergeTutorial();
    session.tutorial().DoMergeTutorial();  // the board asks again: the same state
    session.headless.RunFrame();
    EXPECT_EQ(session.tutorialText(), "Click To Merge Coins");
    EXPECT_TRUE(session.tutorial().blockImage->activeSelf());
    ExpectHandUnder(session, KeyForInt::MergeCoinsLevel);
    EXPECT_FALSE(session.hintShown());
    // Makes the add-coin button affordable, so that only the tutorial's lock can explain why it is
    // unusable. The run that follows gives the poll time to see the new balance.
    session.director().coinCountManager->EarnCoins(10'000);
    session.headless.RunSeconds(0.1f);
    EXPECT_FALSE(session.IsUsable(KeyForInt::AddCoinLevel));

    session.tutorial().CloseTutorial(KeyForInt::AddCoinLevel);
    EXPECT_TRUE(session.tutorialShown()) << "the add-coin step was replaced";
    session.tutorial().CloseTutorial(KeyForInt::MergeCoinsLevel);
    EXPECT_FALSE(session.tutorialShown());
    EXPECT_EQ(session.SavedInt("MergeCoinsLevel"), 1);
    EXPECT_EQ(session.SavedInt("AddCoinLevel"), 0) << "left for the next start";
    EXPECT_TRUE(session.hintShown());
    session.headless.RunSeconds(0.1f);
    EXPECT_TRUE(session.IsUsable(KeyForInt::AddCoinLevel));
}
