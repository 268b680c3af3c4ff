/*
 * Follows a merge in one slot through its stages: bought, the coins of a group meet after one
 * second, the stack closes up, and the slot is offered again. The stored stack jumps to the final
 * result at once, while the visible stack changes only when the coins meet. Until the stack has
 * closed up the merge value is -1, which keeps the board from offering the slot a second time. The
 * tests pick their time spans to stop between these stages.
 */
#include <gtest/gtest.h>

#include "core/UpgradeEvents.h"
#include "tests/board/BoardRig.h"

using Levels = std::vector<std::int32_t>;

namespace {

// What the director does once a merge is paid for.
void BuyMerge() { UpgradeEvents::MergeCoinsLevel.Raise(); }

}  // namespace

TEST(CoinMerging, CompleteGroupsBecomeOneCoinOfTheNextLevelWithTheOldestSurviving) {
    struct Case {
        Levels stack;
        Levels merged;
        std::int32_t pointValue;
        std::size_t survivorIndex;  // where the first survivor stood, and stands again
    };
    // Groups are formed from the stack as it stands at the purchase. In {3, 1, 1, 1, 3, 3} the
    // three 1s become a 2 and the three 3s a 4 at index 0, giving {4, 2}, worth 64 + 4 = 68. In
    // {2, 1, 1, 1, 1} the new 2 joins the old one but nothing more merges, giving 4 + 4 + 1 = 9.
    const Case cases[] = {
        {{1, 1, 1}, {2}, 4, 0},
        {{2, 1, 1, 1, 1}, {2, 2, 1}, 9, 1},
        {{1, 1, 1, 1, 1, 1}, {2, 2}, 8, 0},
        {{3, 1, 1, 1, 3, 3}, {4, 2}, 68, 0},
    };
    for (const Case& c : cases) {
        BoardRig rig;
        rig.StoreStack(0, c.stack);
        rig.Start({.slots = {{0.0f, 8}}});
        EntryPoint& slot = *rig.slots[0];
        // Kept from before the merge, so the check below proves that the same coin object
        // survives, not merely that some coin of the right level stands there.
        const Coin* survivor = slot.coins()[c.survivorIndex];
        BuyMerge();
        rig.headless.RunSeconds(2.0f);
        EXPECT_EQ(rig.Levels(0), c.merged) << ::testing::PrintToString(c.stack);
        EXPECT_EQ(slot.PointValue(), c.pointValue) << ::testing::PrintToString(c.stack);
        EXPECT_EQ(slot.coins()[c.survivorIndex], survivor) << ::testing::PrintToString(c.stack);
        EXPECT_EQ(rig.SavedLevels(0), c.merged) << ::testing::PrintToString(c.stack);
        for (std::size_t i = 0; i < slot.coins().size(); ++i) {
            EXPECT_NEAR(glm::length(slot.coins()[i]->transform().localPosition() - slot.coinPositions()[i]), 0.0f, 1e-4f)
                << ::testing::PrintToString(c.stack) << " index " << i;
        }
    }
}

TEST(CoinMerging, TheMergeValueIsMinusOneUntilTheStackHasClosedUp) {
    BoardRig rig;
    rig.StoreStack(0, {1, 1, 1});
    rig.Start();
    EntryPoint& slot = *rig.slots[0];
    const Coin* survivor = slot.coins()[0];
    const Coin* leaving = slot.coins()[2];
    BuyMerge();
    // Read before any frame has run: the value must change within the raise itself, or a second
    // purchase in the same frame could pick this slot again.
    EXPECT_EQ(slot.GetMergeValue(), -1);
    EXPECT_FALSE(rig.board->HasMergeablePoint());

    // This check and the next one, at 0.95 s and 1.05 s, enclose the moment at which the coins
    // meet.
    rig.headless.RunSeconds(0.95f);
    EXPECT_EQ(survivor->CoinLevel(), 1) << "not yet met";
    EXPECT_EQ(slot.coins().size(), 3u);
    rig.headless.RunSeconds(0.1f);
    EXPECT_EQ(survivor->CoinLevel(), 2) << "met after one second";
    EXPECT_EQ(slot.coins().size(), 1u);
    EXPECT_FALSE(leaving->object().activeSelf());
    EXPECT_EQ(slot.GetMergeValue(), -1);

    // The group has met, but the rest of the stack is still closing up, so the slot stays locked
    // until some point between 1.75 s and 1.85 s.
    rig.headless.RunSeconds(0.7f);  // 1.75 s
    EXPECT_EQ(slot.GetMergeValue(), -1);
    rig.headless.RunSeconds(0.1f);  // 1.85 s
    // 0 means that the slot is free again but holds no complete group, unlike -1, which means that
    // a merge is running.
    EXPECT_EQ(slot.GetMergeValue(), 0);
    EXPECT_FALSE(slot.IsMerging());
}

TEST(CoinMerging, StoresTheStackAsItWillBeFromTheMomentTheMergeIsBought) {
    auto storage = std::make_shared<StoreSnapshot>();
    {
        BoardRig rig(storage);
        rig.StoreStack(0, {2, 1, 1, 1, 1});
        rig.Start({.slots = {{0.0f, 8}}});
        BuyMerge();
        // What a kill in the middle of the merge leaves.
        EXPECT_EQ(rig.SavedLevels(0), (Levels{2, 2, 1}));
        rig.headless.RunSeconds(1.2f);
        // At 1.2 s the coins have met and the stack has been saved again. That save must not bring
        // back coins which are on their way out.
        EXPECT_EQ(rig.SavedLevels(0), (Levels{2, 2, 1})) << "the survivor's save lists no leaving coin";
    }
    BoardRig relaunched(storage);
    relaunched.Start({.slots = {{0.0f, 8}}});
    EXPECT_EQ(relaunched.Levels(0), (Levels{2, 2, 1}));
}

TEST(CoinMerging, ACoinLandingDuringTheMergeIsStoredAtTheEndAndLeftToMergeNext) {
    BoardRig rig;
    rig.StoreStack(0, {1, 1, 1});
    rig.Start({.slots = {{0.0f, 8}}});
    EntryPoint& slot = *rig.slots[0];
    BuyMerge();
    rig.headless.RunSeconds(0.3f);
    // These coins arrive while the old three are still in the stack, so the slot has to tell the
    // leaving coins from the new ones.
    for (int i = 0; i < 3; ++i) slot.AddCoin(rig.NewCoin(1), true, -1, false);
    // Stored are the one coin the merge will give plus the three that landed, with the merged coin
    // of level 2 first.
    EXPECT_EQ(rig.store().GetInt("Slot0CoinCount"), 4);
    EXPECT_EQ(rig.store().GetInt("Slot0coinLevel0"), 2);
    EXPECT_FALSE(rig.board->HasMergeablePoint()) << "the merging slot is not offered";

    // Adds up to 1.9 s since the purchase, just after the end of the merge.
    rig.headless.RunSeconds(1.6f);
    EXPECT_EQ(rig.Levels(0), (Levels{2, 1, 1, 1}));
    // The three coins left are a complete group: the merge value is counted
    // again from them, not left at 0.
    EXPECT_EQ(slot.GetMergeValue(), 3);
    EXPECT_TRUE(rig.board->HasMergeablePoint());
}

TEST(CoinMerging, AMergeThatCompletesAGroupOfTheNextLevelOffersItOnlyOnceItHasEnded) {
    BoardRig rig;
    rig.StoreStack(0, {2, 2, 1, 1, 1});
    rig.Start({.slots = {{0.0f, 8}}});
    EntryPoint& slot = *rig.slots[0];
    BuyMerge();
    // The coins have met, so the stack is already {2, 2, 2}, a complete group, but the slot is
    // still closing up and must not be offered.
    rig.headless.RunSeconds(1.2f);
    EXPECT_EQ(slot.GetMergeValue(), -1);
    EXPECT_FALSE(rig.board->HasMergeablePoint());
    rig.headless.RunSeconds(0.8f);
    // Level 2 times coin value 4 times three coins, 24.
    EXPECT_EQ(slot.GetMergeValue(), 2 * 4 * 3);
    EXPECT_TRUE(rig.board->HasMergeablePoint());

    BuyMerge();
    rig.headless.RunSeconds(2.0f);
    EXPECT_EQ(rig.Levels(0), Levels{3});
}

TEST(CoinMerging, MergedCoinsGoBackToThePoolForTheLauncher) {
    BoardRig rig;
    rig.StoreStack(0, {1, 1, 1});
    rig.Start();
    const Coin* second = rig.slots[0]->coins()[1];
    const Coin* third = rig.slots[0]->coins()[2];
    BuyMerge();
    rig.headless.RunSeconds(2.0f);
    // Each call takes a coin out of the pool, and they come in the order in which they stood in
    // the slot. The oldest coin is not among them, as it lives on as the merged coin.
    EXPECT_EQ(PoolManager<Coin>::GetPoolObject(), second);
    EXPECT_EQ(PoolManager<Coin>::GetPoolObject(), third);
}
