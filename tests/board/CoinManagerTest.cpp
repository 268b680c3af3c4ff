/*
 * Covers the launcher's row of waiting coins: its spacing, the flight of a bought coin, the refill
 * from the pool or by a new copy, and the stored count of paid coins that have not settled yet.
 * The tests raise the add-coin hook directly, then run the headless engine for short spans and
 * look at the row, the coin states and the store. Since the hook sends the front coin at once
 * while the refill follows later, the length of each span decides which stage a test sees.
 */
#include <gtest/gtest.h>

#include "core/UpgradeEvents.h"
#include "tests/board/BoardRig.h"

namespace {

// Raises the hook without going through a purchase, so these tests need no money and no price.
void RaiseAddCoin() { UpgradeEvents::AddCoinLevel.Raise(); }

int CountInState(Scene& scene, Coin::CoinState state) {
    int count = 0;
    for (const auto& object : scene.objects()) {
        const Coin* coin = object->GetComponent<Coin>();
        // Destroyed objects can still be in the scene's list, so they are left out of the count.
        if (coin != nullptr && !object->IsDestroyed() && coin->coinState() == state) ++count;
    }
    return count;
}

// The landing spot away from the board, so bought coins wait there.
BoardLayout NothingAtTheLandingSpot() { return {.slots = {{-150.0f}}, .obstacleAngle = 120.0f}; }

}  // namespace

TEST(CoinManager, TenCoinsStandInARowBehindTheLandingSpot) {
    BoardRig rig;
    rig.Start();
    const auto& row = rig.launcher->coins();
    ASSERT_EQ(row.size(), 10u);
    for (std::size_t i = 0; i < row.size(); ++i) {
        // The front coin stands at z 0 and each one behind it half a unit further back, which puts
        // the tenth at -0.5 * 9 = -4.5.
        EXPECT_NEAR(row[i]->transform().localPosition().z, -0.5f * static_cast<float>(i), 1e-6f);
        EXPECT_EQ(row[i]->CoinLevel(), 1);
        EXPECT_EQ(row[i]->coinState(), Coin::CoinState::NotBought);
    }
}

TEST(CoinManager, ABoughtCoinFliesForAFifthOfASecondWhileTheRowMovesUpAndIsRefilled) {
    BoardRig rig;
    rig.Start(NothingAtTheLandingSpot());
    // A copy of the list, not a reference: the row changes below, and the test must still find the
    // coins by their old places.
    const std::vector<Coin*> before = rig.launcher->coins();
    RaiseAddCoin();
    // The bought coin leaves the row within the raise itself, while its replacement comes only
    // after the others have moved up, so for a moment there are nine.
    EXPECT_EQ(rig.launcher->coins().size(), 9u);
    rig.headless.RunSeconds(0.1f);
    for (std::size_t i = 1; i < before.size(); ++i) {
        // The coin that stood at index i now stands where i - 1 was: index 3 goes from -1.5 to
        // -1.0.
        EXPECT_NEAR(before[i]->transform().localPosition().z, -0.5f * static_cast<float>(i - 1), 1e-4f) << i;
    }
    rig.headless.RunFrame();
    ASSERT_EQ(rig.launcher->coins().size(), 10u);
    EXPECT_NEAR(rig.launcher->coins().back()->transform().localPosition().z, -4.5f, 1e-6f);
    // Half-way through its flight the coin must still be clearly away from its goal; otherwise a
    // jump straight to the landing spot would pass as well.
    EXPECT_GT(glm::length(before[0]->transform().position() - rig.landingSpot->position()), 0.1f);

    rig.headless.RunSeconds(0.1f);
    EXPECT_NEAR(glm::length(before[0]->transform().position() - rig.landingSpot->position()), 0.0f, 1e-4f);
    rig.headless.RunSeconds(2.0f);
    EXPECT_EQ(before[0]->coinState(), Coin::CoinState::MovingToBoard) << "it waits for the board";
}

TEST(CoinManager, TwoCoinsBoughtInQuickSuccessionSendTwoCoinsAndAddTwo) {
    BoardRig rig;
    rig.Start(NothingAtTheLandingSpot());
    const Coin* first = rig.launcher->coins()[0];
    const Coin* second = rig.launcher->coins()[1];
    RaiseAddCoin();
    // Shorter than the 0.1 s in which the row moves up, so the second purchase falls into the
    // middle of the first one's move.
    rig.headless.RunSeconds(0.05f);
    RaiseAddCoin();
    EXPECT_EQ(first->coinState(), Coin::CoinState::MovingToBoard);
    EXPECT_EQ(second->coinState(), Coin::CoinState::MovingToBoard);
    rig.headless.RunSeconds(0.2f);
    EXPECT_EQ(rig.launcher->coins().size(), 10u);
}

TEST(CoinManager, TheNewCoinIsAnIdlePooledCoinAtLevelOneWhenThereIsOne) {
    BoardRig rig;
    rig.Start(NothingAtTheLandingSpot());
    // Level 5 and a turn of 45 degrees are traces of earlier use. The refill has to clear both,
    // and switch the object on again, before the coin joins the row.
    Coin& pooled = rig.NewCoin(5);
    pooled.transform().SetEulerAngles({0.0f, 45.0f, 0.0f});
    pooled.object().SetActive(false);
    PoolManager<Coin>::AddObjectToPool(pooled);
    RaiseAddCoin();
    rig.headless.RunSeconds(0.15f);
    EXPECT_EQ(rig.launcher->coins().back(), &pooled);
    EXPECT_EQ(pooled.CoinLevel(), 1);
    EXPECT_TRUE(pooled.object().activeSelf());
    EXPECT_EQ(pooled.transform().localRotation(), math::Identity);
    EXPECT_EQ(&pooled.transform().parent()->object(), &rig.launcher->object());

    RaiseAddCoin();
    rig.headless.RunSeconds(0.15f);
    // The first refill took the only pooled coin out, so the second has to make one.
    EXPECT_NE(rig.launcher->coins().back(), &pooled) << "an empty pool gives a new copy";
    EXPECT_EQ(rig.launcher->coins().size(), 10u);
}

TEST(CoinManager, TheCoinsPooledAtStartAreIdleAndRefillTheRowBeforeAnyNewCopy) {
    BoardRig rig;
    rig.Build(NothingAtTheLandingSpot());
    // Set between building and the first frame, because the pool is filled when the launcher
    // starts.
    rig.launcher->coinsPooledAtStart = 3;
    rig.headless.RunFrame();
    Scene& scene = rig.headless.scene();
    // Taken after the pool has been filled, so that growth from here on can only mean that a copy
    // was made during play.
    const std::size_t objects = scene.objects().size();
    int idle = 0;
    for (const auto& object : scene.objects())
        if (object->GetComponent<Coin>() != nullptr && !object->activeSelf()) ++idle;
    EXPECT_EQ(idle, 3);

    for (int i = 0; i < 3; ++i) RaiseAddCoin();
    rig.headless.RunSeconds(0.15f);
    EXPECT_EQ(rig.launcher->coins().size(), 10u);
    for (const Coin* coin : rig.launcher->coins()) EXPECT_EQ(coin->CoinLevel(), 1);
    EXPECT_EQ(scene.objects().size(), objects) << "the row was refilled from the pool";

    RaiseAddCoin();
    rig.headless.RunSeconds(0.15f);
    EXPECT_GT(scene.objects().size(), objects) << "an empty pool gives a new copy";
}

TEST(CoinManager, EveryPaidCoinFliesEvenWhenTheRowRunsOut) {
    BoardRig rig;
    rig.Start(NothingAtTheLandingSpot());
    // Two more than the row holds, all raised without a frame between them. No refill can come in
    // time, so the last two coins have to be supplied outside the row.
    for (int i = 0; i < 12; ++i) RaiseAddCoin();
    EXPECT_EQ(CountInState(rig.headless.scene(), Coin::CoinState::MovingToBoard), 12);
    EXPECT_EQ(rig.SavedInt("KEY_INT_PendingPaidCoins"), 12);
    rig.headless.RunSeconds(0.2f);
    EXPECT_EQ(rig.launcher->coins().size(), 10u);
}

TEST(CoinManager, CoinsPaidForBeforeTheAppEndedFlyAgainAtTheNextStart) {
    // Both rigs share this snapshot, which stands for the device's storage. The inner scope ends
    // the first run before the second one begins.
    auto storage = std::make_shared<StoreSnapshot>();
    {
        BoardRig rig(storage);
        rig.Start(NothingAtTheLandingSpot());
        RaiseAddCoin();
        RaiseAddCoin();
        rig.headless.RunSeconds(0.5f);  // both wait at the landing spot when the app ends
    }
    BoardRig relaunched(storage);
    relaunched.Start();  // now a slot waits at the landing spot
    EXPECT_EQ(CountInState(relaunched.headless.scene(), Coin::CoinState::MovingToBoard), 2);
    relaunched.headless.RunSeconds(0.5f);
    // Once landed, the two coins are in the saved stack and the pending count is back at 0, so a
    // third start would not send them again.
    EXPECT_EQ(relaunched.Levels(0), (std::vector<std::int32_t>{1, 1}));
    EXPECT_EQ(relaunched.SavedInt("KEY_INT_PendingPaidCoins"), 0);
    EXPECT_EQ(relaunched.SavedLevels(0), (std::vector<std::int32_t>{1, 1}));
}

TEST(CoinManager, ADamagedPendingCountSendsNoCoins) {
    BoardRig rig;
    // Written before the start, since the count is read then. A negative count has to be taken as
    // no coins.
    rig.store().SetInt("KEY_INT_PendingPaidCoins", -5);
    rig.Start(NothingAtTheLandingSpot());
    EXPECT_EQ(CountInState(rig.headless.scene(), Coin::CoinState::MovingToBoard), 0);
}
