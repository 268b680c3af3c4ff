// The tutorial and the shop on the real game scene, pressed as a player
// presses them.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>

#include <gtest/gtest.h>

#include "board/BoardManager.h"
#include "core/GameDirector.h"
#include "presentation/HapticFeedback.h"
#include "shop_ui/StartUI.h"
#include "tests/shop_ui/ShopSession.h"

namespace {

// Seeds the store as if the named steps had been finished in an earlier run. The explicit int32_t
// fixes the type of the stored value, and an empty list gives a new player's store.
std::shared_ptr<StoreSnapshot> StoreWithSteps(std::initializer_list<const char*> done) {
    auto storage = std::make_shared<StoreSnapshot>();
    for (const char* flag : done) storage->emplace(flag, std::int32_t{1});
    return storage;
}

// Compares the two pivots in screen pixels. The hand belongs 100 canvas units below the button, so
// the distance is scaled: with a factor of 1.5 it would be 150 pixels. The hand must sit under a
// Canvas, as the lookup is dereferenced directly.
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

    // Read before the press, because the purchase raises the level from which the next price may
    // follow.
    const std::int32_t incomePrice = session.data.Upgrade(KeyForInt::IncomeUpgrade).GetPrice();
    session.Press(KeyForInt::IncomeUpgrade);
    EXPECT_EQ(session.money(), 1000 - incomePrice);
    // Two separate records with similar names: the KEY_INT_ key holds the upgrade's level, the
    // bare key is the tutorial's flag for a finished step.
    EXPECT_EQ(session.SavedInt("KEY_INT_IncomeUpgrade"), 1);
    EXPECT_EQ(session.SavedInt("IncomeUpgrade"), 1) << "the step is saved at once";
    EXPECT_FALSE(session.tutorialShown());
    EXPECT_FALSE(session.tutorial().blockImage->activeSelf());
    EXPECT_FALSE(session.tutorial().handTransform->object().activeSelf());

    // The pause before the add-coin step locks every tutorial button.
    EXPECT_FALSE(session.IsUsable(KeyForInt::IncomeUpgrade));
    EXPECT_FALSE(session.IsUsable(KeyForInt::AddCoinLevel));
    // Pressed for real and not just checked as locked, since a purchase in the pause would raise
    // the saved level to 2.
    session.Press(KeyForInt::IncomeUpgrade);
    EXPECT_EQ(session.SavedInt("KEY_INT_IncomeUpgrade"), 1) << "no second income purchase in the pause";
    // The two frames of the refused press count as well, so a little more than 0.15 s has passed
    // since the step closed. The next 0.1 s crosses the end of the pause.
    session.headless.RunSeconds(0.15f);
    EXPECT_FALSE(session.tutorialShown()) << "0.18 s after the close";

    session.headless.RunSeconds(0.1f);
    EXPECT_EQ(session.tutorialText(), "Click To Add Coin");
    EXPECT_TRUE(session.tutorialShown());
    EXPECT_FALSE(session.tutorial().blockImage->activeSelf());
    ExpectHandUnder(session, KeyForInt::AddCoinLevel);
    EXPECT_TRUE(session.IsUsable(KeyForInt::AddCoinLevel));
    EXPECT_FALSE(session.IsUsable(KeyForInt::IncomeUpgrade));
    // The hint stays away during the whole coin tutorial, not just during the income step.
    EXPECT_FALSE(session.hintShown());

    // Read afresh, since the wallet no longer holds the opening 1000.
    const std::int32_t before = session.money();
    const std::int32_t coinPrice = session.data.Upgrade(KeyForInt::AddCoinLevel).GetPrice();
    session.Press(KeyForInt::AddCoinLevel);
    EXPECT_EQ(session.money(), before - coinPrice);
    EXPECT_EQ(session.SavedInt("AddCoinLevel"), 1);
    EXPECT_FALSE(session.tutorialShown());
    EXPECT_TRUE(session.hintShown()) << "the coin tutorial is over";
    session.headless.RunSeconds(0.1f);
    EXPECT_GT(session.parts().boardManager->rotationSpeed(), 0.0f) << "and the board turns";

    // Buttons take up a changed lock at a later update and not in the closing frame, so the
    // release is given time to reach them.
    session.headless.RunSeconds(0.1f);
    EXPECT_TRUE(session.IsUsable(KeyForInt::IncomeUpgrade)) << "every button is released";
}

TEST(Tutorial, ALaterStartResumesFromTheSavedSteps) {
    struct Case {
        const char* name;
        // An initializer_list does not own its elements. The arrays behind these live as long as
        // the table, so read a Case by reference and do not let one outlive it.
        std::initializer_list<const char*> done;
        const char* text;  // null: no tutorial shows
        bool hintShown;
    };
    // The add-coin flag alone ends the opening steps: the last case lacks the income flag and
    // still shows no tutorial, and its merge flag changes nothing.
    const Case cases[] = {
        {"income done", {"IncomeUpgrade"}, "Click To Add Coin", false},
        {"add coin done", {"IncomeUpgrade", "AddCoinLevel"}, nullptr, true},
        {"add coin done, whatever the merge step says", {"AddCoinLevel", "MergeCoinsLevel"}, nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShopSession session(StoreWithSteps(c.done));
        EXPECT_EQ(session.tutorialShown(), c.text != nullptr);
        // The text is compared just where a step is expected, because a hidden label may still
        // hold any words.
        if (c.text != nullptr) {
            EXPECT_EQ(session.tutorialText(), c.text);
        }
        // The tap that took the start screen away keeps the hint back a while.
        EXPECT_FALSE(session.hintShown());
        // Long enough for the tap's hold on the hint to run out. With the add-coin step still open
        // the hint must stay hidden even then.
        session.headless.RunSeconds(3.1f);
        EXPECT_EQ(session.hintShown(), c.hintShown);
    }
}

TEST(Tutorial, APressThePurchaseRefusesStillClosesTheTutorial) {
    ShopSession session;
    // Asserted, because on a locked button the rest would not test a refused purchase.
    ASSERT_TRUE(session.IsUsable(KeyForInt::IncomeUpgrade));
    // Spent between two physics steps: the button is still interactable.
    session.director().coinCountManager->SpendCoins(session.money());
    // Sent straight after the spending with no time run between, so the button has not yet caught
    // up with the empty wallet.
    session.headless.Tap(session.PointOf(KeyForInt::IncomeUpgrade));
    EXPECT_EQ(session.SavedInt("KEY_INT_IncomeUpgrade"), 0) << "nothing bought";
    // The step closes on the press and not on a successful purchase: the upgrade level stays 0
    // while the step counts as done.
    EXPECT_EQ(session.SavedInt("IncomeUpgrade"), 1);
    EXPECT_FALSE(session.tutorialShown());
}

TEST(Tutorial, OnlyTheRunningStepsKeyClosesIt) {
    ShopSession session;
    // The income step is running, so the other two keys must neither hide it nor save their flags;
    // a flag saved here would make a later start skip a step never shown.
    session.tutorial().CloseTutorial(KeyForInt::AddCoinLevel);
    session.tutorial().CloseTutorial(KeyForInt::MergeCoinsLevel);
    EXPECT_TRUE(session.tutorialShown());
    EXPECT_EQ(session.SavedInt("AddCoinLevel"), 0);
    EXPECT_EQ(session.SavedInt("MergeCoinsLevel"), 0);
}

TEST(Tutorial, TheHandFollowsItsButton) {
    ShopSession session;
    // Moves the button itself after the hand was placed. One frame must be enough, so the hand has
    // to take its place from the button again and not keep its first position.
    RectTransform::Of(session.button(KeyForInt::IncomeUpgrade).object())->anchoredPosition += math::Vec2(-200.0f, 300.0f);
    session.headless.RunFrame();
    ExpectHandUnder(session, KeyForInt::IncomeUpgrade);
}

TEST(Tutorial, TheMergeStepReplacesARunningStepAndHidesTheHintUntilItCloses) {
    // With income done the add-coin step is the one running, and that is the step the merge
    // tutorial pushes aside.
    ShopSession session(StoreWithSteps({"IncomeUpgrade"}));
    session.tutorial().DoMergeTutorial();
    session.tutorial().DoMergeTutorial();  // the board asks again: the same state
    session.headless.RunFrame();
    EXPECT_EQ(session.tutorialText(), "Click To Merge Coins");
    // The merge step brings the blocker back, as the income step does; the add-coin step runs
    // without one.
    EXPECT_TRUE(session.tutorial().blockImage->activeSelf());
    ExpectHandUnder(session, KeyForInt::MergeCoinsLevel);
    EXPECT_FALSE(session.hintShown());
    // Makes every upgrade affordable, so the add-coin button below can be unusable just because of
    // the lock. The wait lets the buttons take in the new money.
    session.director().coinCountManager->EarnCoins(10'000);
    session.headless.RunSeconds(0.1f);
    EXPECT_FALSE(session.IsUsable(KeyForInt::AddCoinLevel));

    // The replaced step's key no longer matches the running one, so this call must change nothing.
    session.tutorial().CloseTutorial(KeyForInt::AddCoinLevel);
    EXPECT_TRUE(session.tutorialShown()) << "the add-coin step was replaced";
    session.tutorial().CloseTutorial(KeyForInt::MergeCoinsLevel);
    EXPECT_FALSE(session.tutorialShown());
    EXPECT_EQ(session.SavedInt("MergeCoinsLevel"), 1);
    // With this flag still 0 and income done, the next start shows the add-coin step again.
    EXPECT_EQ(session.SavedInt("AddCoinLevel"), 0) << "left for the next start";
    EXPECT_TRUE(session.hintShown());
    session.headless.RunSeconds(0.1f);
    EXPECT_TRUE(session.IsUsable(KeyForInt::AddCoinLevel));
}

TEST(Tutorial, ATouchOnTheBoardDuringTheIncomeStepGoesToTheBoardNotTheBlocker) {
    // A plain GameSession, because ShopSession's constructor already taps the start screen away
    // and that first tap is what is tested here.
    GameSession session;
    session.Start();
    session.headless.RunSeconds(0.2f);
    // The blocker is already up while the start screen still shows, so the tap really has
    // something to get past.
    ASSERT_TRUE(session.director().tutorialUI->blockImage->activeSelf());
    EXPECT_TRUE(session.director().startUI->IsShown());
    session.headless.Tap(ShopSession::kBoardPoint);
    EXPECT_FALSE(session.director().startUI->IsShown()) << "the first tap on the board starts the game";
    EXPECT_GT(session.parts().boardManager->tapSpeed(), 0.0f) << "and speeds the board up";
    // The tutorial text appears from the frame after the start screen has gone, so one more frame
    // is needed.
    session.headless.RunFrame();
    EXPECT_TRUE(session.director().tutorialUI->tutorialText->object().activeSelf()) << "the tutorial's turn";
}

TEST(Tutorial, TheBlockerCoversTheButtonsTheStepLocksAndNotItsOwn) {
    struct Case {
        const char* name;
        std::initializer_list<const char*> done;
        std::initializer_list<KeyForInt> covered;
    };
    // Covers follow the blocker and not the locks: in the add-coin step the other buttons are
    // locked too, yet none is covered.
    const Case cases[] = {
        {"income step", {}, {KeyForInt::MergeCoinsLevel, KeyForInt::AddCoinLevel}},
        {"add-coin step: no blocker", {"IncomeUpgrade"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShopSession session(StoreWithSteps(c.done));
        for (KeyForInt key : {KeyForInt::MergeCoinsLevel, KeyForInt::AddCoinLevel, KeyForInt::IncomeUpgrade}) {
            // Only direct children of the button are searched. Every button must have a cover,
            // active or not, so a null result stops the test before it is dereferenced.
            const Object* cover = nullptr;
            for (const Transform* child : session.button(key).transform().children())
                if (child->object().name() == "TutorialCover") cover = &child->object();
            ASSERT_NE(cover, nullptr);
            const bool covered = std::find(c.covered.begin(), c.covered.end(), key) != c.covered.end();
            EXPECT_EQ(cover->activeSelf(), covered) << NameOf(key);
        }
    }
}

TEST(ShopButton, APressItCannotTakeWobblesItAndPlaysTheRefusalInThatFrame) {
    struct Case {
        const char* name;
        KeyForInt key;
        std::function<void(ShopSession&)> arrange;
        bool refused;
    };
    // Three kinds of refusal and one control case. The dear case runs 0.1 s after spending so that
    // the button has noticed the empty wallet; without the wait it would still accept the press.
    const Case cases[] = {
        {"locked by the tutorial", KeyForInt::AddCoinLevel, [](ShopSession&) {}, true},
        {"at its maximum: nothing to merge", KeyForInt::MergeCoinsLevel, [](ShopSession&) {}, true},
        {"too dear",
         KeyForInt::IncomeUpgrade,
         [](ShopSession& session) {
             session.director().coinCountManager->SpendCoins(session.money());
             session.headless.RunSeconds(0.1f);
         },
         true},
        {"available", KeyForInt::IncomeUpgrade, [](ShopSession&) {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShopSession session;
        HapticFeedback::SetIsOn(true);  // the settings panel switches it off at every start
        c.arrange(session);
        // Counted after the case is arranged, so sounds and haptics from starting the session or
        // from the arrangement do not pass for the refusal.
        const std::size_t plays = session.headless.audioRecorder().plays().size();
        const std::size_t haptics = session.headless.hapticRecorder().triggers().size();
        const Transform& wobbled = session.button(c.key).transform();

        session.headless.PressPointer(session.PointOf(c.key));
        // One frame with the pointer still down: the refusal must come from the press, not from
        // the release that follows.
        session.headless.RunFrame();
        const auto& played = session.headless.audioRecorder().plays();
        const auto& felt = session.headless.hapticRecorder().triggers();
        if (c.refused) {
            // Asserted before back() is called, as back() on an empty list is undefined.
            ASSERT_EQ(played.size(), plays + 1);
            EXPECT_TRUE(session.IsSound(played.back(), SoundEffectKey::Denied)) << played.back().clip;
            ASSERT_EQ(felt.size(), haptics + 1);
            EXPECT_EQ(felt.back(), HapticType::ImpactLight);
            EXPECT_GT(std::abs(wobbled.localEulerAngles().z), 0.1f) << "the wobble has begun";
        } else {
            EXPECT_EQ(played.size(), plays) << "a press on an available button waits for its release";
            EXPECT_EQ(wobbled.localRotation(), math::Identity);
        }
        session.headless.ReleasePointer(session.PointOf(c.key));
        // The wobble has to end within 0.4 s and exactly at rest: a leftover tilt to the negative
        // side would read as nearly 360 and fail as well.
        session.headless.RunSeconds(0.4f);
        EXPECT_NEAR(wobbled.localEulerAngles().z, 0.0f, 1e-3f) << "back at rest";
        // The switch is static and outlives the session, so it is turned off again for whatever
        // runs next.
        HapticFeedback::SetIsOn(false);
    }
}
