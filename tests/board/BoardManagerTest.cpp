/*
 * Checks how the board turns, earns and merges, in small scenes built by BoardRig on the headless
 * engine. A test first puts any stacks it needs in the store, then calls Start, which builds the
 * scene and runs one frame, and after that raises upgrade events or lets simulated time pass. The
 * board turns only once the coin tutorial is set as completed, so the merge tests leave that out
 * and their slots stay where they were placed. Expected values follow from the layout's speeds and
 * the stored levels, so they change together.
 */
#include <gtest/gtest.h>

#include "core/UpgradeEvents.h"
#include "tests/board/BoardRig.h"

using Levels = std::vector<std::int32_t>;

TEST(BoardManager, StandsStillUntilTheCoinTutorialIsCompleted) {
    BoardRig rig;
    rig.Start();
    const math::Quat start = rig.board->transform().rotation();
    rig.headless.RunSeconds(0.5f);
    EXPECT_EQ(rig.board->transform().rotation(), start);
    EXPECT_EQ(rig.board->rotationSpeed(), 0.0f);
    rig.board->SetCoinTutorialCompleted(true);
    rig.headless.RunSeconds(1.0f);
    // One second at the default base speed of 30 degrees per second.
    EXPECT_NEAR(rig.board->transform().localEulerAngles().y, 30.0f, 1.0f);
}

TEST(BoardManager, EachTapAddsTenDegreesPerSecondUpToTheMaximum) {
    struct Case {
        float base;
        float max;
        int taps;
        float speed;
        float tapSpeed;
    };
    // The tap speed itself is capped at max minus base, not just the sum: four taps on 30 would
    // make 70, but 60 is the limit and 30 is kept, and a fifth tap adds nothing. Where base equals
    // max no tap speed can build up.
    const Case cases[] = {
        {30.0f, 60.0f, 1, 40.0f, 10.0f},
        {30.0f, 60.0f, 4, 60.0f, 30.0f},
        {30.0f, 60.0f, 5, 60.0f, 30.0f},
        {30.0f, 30.0f, 3, 30.0f, 0.0f},
    };
    for (const Case& c : cases) {
        BoardRig rig;
        rig.Start({.baseRotationSpeed = c.base, .maxSpeed = c.max});
        rig.board->SetCoinTutorialCompleted(true);
        for (int i = 0; i < c.taps; ++i) rig.board->IncreaseSpeed();
        // Well inside the third of a second for which tap speed holds, so nothing has drained yet.
        rig.headless.RunSeconds(0.05f);
        EXPECT_FLOAT_EQ(rig.board->rotationSpeed(), c.speed) << c.taps << " taps";
        EXPECT_FLOAT_EQ(rig.board->tapSpeed(), c.tapSpeed) << c.taps << " taps";
        EXPECT_TRUE(rig.spinParticles->IsPlaying());
    }
}

TEST(BoardManager, TapSpeedHoldsForAThirdOfASecondThenDrainsAtFiftyPerSecond) {
    BoardRig rig;
    rig.Start();
    rig.board->SetCoinTutorialCompleted(true);
    rig.headless.RunSeconds(0.1f);
    rig.board->IncreaseSpeed();
    rig.headless.RunSeconds(0.3f);
    EXPECT_FLOAT_EQ(rig.board->rotationSpeed(), 40.0f);
    EXPECT_TRUE(rig.spinParticles->IsPlaying());
    rig.headless.RunSeconds(0.15f);  // 0.1 s into the drain
    EXPECT_GT(rig.board->rotationSpeed(), 30.0f);
    EXPECT_LT(rig.board->rotationSpeed(), 40.0f);
    EXPECT_FALSE(rig.spinParticles->IsPlaying());
    // Draining 10 at 50 per second takes 0.2 s, so it ends about 0.53 s after the tap. This
    // reaches 0.65 s, which also shows that the drain stops at zero and leaves the base speed.
    rig.headless.RunSeconds(0.2f);
    EXPECT_FLOAT_EQ(rig.board->rotationSpeed(), 30.0f);
    EXPECT_FLOAT_EQ(rig.board->tapSpeed(), 0.0f);
}

TEST(BoardManager, TapsBeforeTheBoardTurnsRaiseTheTapSpeedThatDrainsOnceItTurns) {
    BoardRig rig;
    rig.Start();
    rig.board->IncreaseSpeed();
    rig.headless.RunSeconds(1.0f);
    // A second is longer than the hold and the drain together, so a still board does not drain.
    EXPECT_FLOAT_EQ(rig.board->tapSpeed(), 10.0f);
    rig.board->SetCoinTutorialCompleted(true);
    rig.headless.RunSeconds(0.1f);
    // Only 0.1 s of turning, less than the hold, yet some has drained: the hold ran out while the
    // board stood still.
    EXPECT_LT(rig.board->tapSpeed(), 10.0f);
}

// Slots worth 10 and 6 on a board turning at 36 degrees per second: each
// active field pays 16 every ten seconds.
TEST(BoardManager, IncomePerSecondIsTotalValueTimesRevolutionsPerSecondTimesActiveFields) {
    struct Case {
        std::int32_t incomeLevel;
        bool turning;
        float income;
        const char* text;
    };
    // 36 degrees per second is 0.1 revolutions, so the 16 on the board pays 1.6 per active field:
    // 3.2 with two fields, 6.4 with four.
    const Case cases[] = {
        {2, true, 3.2f, "$3.2 / Sec"},
        {0, true, 0.0f, "$0.0 / Sec"},
        {2, false, 0.0f, "$0.0 / Sec"},  // no division by a speed of 0
        {9, true, 6.4f, "$6.4 / Sec"},   // only four fields exist
    };
    for (const Case& c : cases) {
        BoardRig rig;
        rig.store().SetInt("KEY_INT_IncomeUpgrade", c.incomeLevel);
        rig.StoreStack(0, {2, 2, 1, 1});
        rig.StoreStack(1, {2, 1, 1});
        rig.Start({.slots = {{-150.0f}, {-100.0f}}, .obstacleAngle = 120.0f, .fieldAngle = 30.0f,
                   .baseRotationSpeed = 36.0f, .maxSpeed = 60.0f});
        rig.board->SetCoinTutorialCompleted(c.turning);
        rig.headless.RunSeconds(0.1f);
        EXPECT_NEAR(rig.board->income(), c.income, 1e-5f) << "level " << c.incomeLevel;
        EXPECT_EQ(rig.moneyCounter->incomeText->text, c.text) << "level " << c.incomeLevel;
    }
}

TEST(BoardManager, AnIncomeUpgradeRaisesTheIncomeAtOnce) {
    BoardRig rig;
    rig.StoreStack(0, {2, 2, 1, 1});
    rig.Start({.slots = {{-150.0f}}, .obstacleAngle = 120.0f, .baseRotationSpeed = 36.0f});
    rig.board->SetCoinTutorialCompleted(true);
    rig.headless.RunSeconds(0.1f);
    rig.store().SetInt("KEY_INT_IncomeUpgrade", 1);  // as the upgrade stores it before raising
    UpgradeEvents::UpgradedIncome.Raise();
    // Checked without running a frame, so the event itself must do the update: 10 * 0.1 * 1 field
    // = 1.
    EXPECT_NEAR(rig.board->income(), 1.0f, 1e-5f);
}

TEST(BoardManager, AMergeWorksOnTheSlotWithTheSmallestPositiveMergeValueTheEarlierOnATie) {
    struct Case {
        Levels first;
        Levels second;
        int merging;  // -1: none
    };
    const Case cases[] = {
        {{2, 2, 2}, {1, 1, 1}, 1},
        {{1, 1, 1}, {1, 1, 1}, 0},
        {{1, 1}, {2, 2, 1}, -1},
        {{12, 12, 12}, {11, 11, 11}, 1},  // both far above the old bound
        {{16, 16, 16}, {1, 1}, -1},        // the top level never merges
    };
    for (const Case& c : cases) {
        BoardRig rig;
        rig.StoreStack(0, c.first);
        rig.StoreStack(1, c.second);
        rig.Start({.slots = {{-150.0f}, {-100.0f}}, .obstacleAngle = 120.0f});
        EXPECT_EQ(rig.board->HasMergeablePoint(), c.merging >= 0);
        UpgradeEvents::MergeCoinsLevel.Raise();
        for (int i = 0; i < 2; ++i) {
            // Both slots are checked in every case; -1 matches neither index, so raising the event
            // with nothing to merge must leave both idle.
            EXPECT_EQ(rig.slots[static_cast<std::size_t>(i)]->IsMerging(), i == c.merging)
                << ::testing::PrintToString(c.first) << " " << ::testing::PrintToString(c.second) << " slot " << i;
        }
    }
}

// A charged merge always merges: the button's state is known again as soon as one starts.
TEST(BoardManager, TheMergePossibilityIsRecomputedAsSoonAsAMergeStarts) {
    struct Case {
        Levels second;
        bool anotherMerge;
    };
    // The slot that is merging no longer counts, so the answer depends on the second slot alone.
    // No frame runs between the event and the check.
    for (const Case& c : {Case{{1, 1, 1}, true}, Case{{1, 1}, false}}) {
        BoardRig rig;
        rig.StoreStack(0, {1, 1, 1});
        rig.StoreStack(1, c.second);
        rig.Start({.slots = {{-150.0f}, {-100.0f}}, .obstacleAngle = 120.0f});
        UpgradeEvents::MergeCoinsLevel.Raise();
        EXPECT_TRUE(rig.slots[0]->IsMerging());
        EXPECT_EQ(rig.board->HasMergeablePoint(), c.anotherMerge);
    }
}

TEST(BoardManager, TheDifficultyScalesTheObstacleInEveryAxis) {
    BoardRig rig;
    rig.Start({.difficulty = 1.5f});
    // The rig builds the sphere at 0.6, and 0.6 * 1.5 = 0.9. The length of the difference would
    // show an error in a single axis.
    EXPECT_NEAR(glm::length(rig.obstacle->localScale() - math::Vec3(0.9f)), 0.0f, 1e-6f);
}

TEST(BoardManager, TheMergeButtonShowsItsPriceOnlyWhileASlotCanMerge) {
    BoardRig rig;
    rig.StoreStack(0, {1, 1});
    rig.Start({.withShop = true});
    EXPECT_EQ(rig.mergeButton->costText->text, "Max");
    const std::string addCoinLevel = rig.addCoinButton->levelText->text;

    UpgradeEvents::AddCoinLevel.Raise();
    // The default slot sits at the landing spot and the board stands still, so the launched coin
    // comes down in it as the third of its level.
    rig.headless.RunSeconds(0.5f);
    ASSERT_EQ(rig.Levels(0), (Levels{1, 1, 1}));
    EXPECT_EQ(rig.mergeButton->costText->text, "10");
    EXPECT_NE(rig.addCoinButton->levelText->text, addCoinLevel) << "the landing redraws the add-coin button";

    UpgradeEvents::MergeCoinsLevel.Raise();
    EXPECT_EQ(rig.mergeButton->costText->text, "Max") << "no second merge is sold while this one runs";
    // Long enough for the merge to finish; it used up all three coins, so nothing is left to sell.
    rig.headless.RunSeconds(2.0f);
    EXPECT_EQ(rig.mergeButton->costText->text, "Max");
}
