/*
 * Follows a single coin from purchase to one of its two ends: it lands in a slot and stays there,
 * or it is lost and goes back to the pool. Raising the hook sends the launcher's front coin, and
 * what waits at the landing spot, as laid out by each test, decides the outcome. Both ends settle
 * the coin, which clears the pending count in the store, but only a landing raises the add-coin
 * level and only a loss raises the miss counter. Value by level and the choice of material are
 * checked apart from this.
 */
#include <gtest/gtest.h>

#include "core/Persistence.h"
#include "core/UpgradeEvents.h"
#include "tests/board/BoardRig.h"

namespace {

// What the director does once a coin is paid for.
void BuyCoin() { UpgradeEvents::AddCoinLevel.Raise(); }

}  // namespace

TEST(CoinValue, IsFourToThePowerOfLevelMinusOneHeldToLevelsOneToSixteen) {
    struct Case {
        std::int32_t level;
        std::int64_t value;
    };
    // Level 3 gives 4 * 4 = 16 and level 16 gives 4^15 = 1073741824. Level 17 is held to 16 and so
    // has the same value, while 0 and -4 are held to 1.
    for (const Case& c : {Case{1, 1}, Case{2, 4}, Case{3, 16}, Case{11, 1048576}, Case{16, 1073741824},
                          Case{0, 1}, Case{-4, 1}, Case{17, 1073741824}}) {
        EXPECT_EQ(Coin::ValueOfLevel(c.level), c.value) << "level " << c.level;
    }
}

TEST(Coin, LevelsShareTheMaterialsCyclicallyAndAlwaysMergeInThrees) {
    BoardRig rig;
    rig.Start();
    Coin& coin = rig.NewCoin(1);
    struct Case {
        std::int32_t level;
        std::size_t material;
    };
    // With three materials the index is (level - 1) % 3: level 4 wraps round to 0, and level 8
    // gives 7 % 3 = 1.
    for (const Case& c : {Case{1, 0}, Case{2, 1}, Case{3, 2}, Case{4, 0}, Case{7, 0}, Case{8, 1}}) {
        coin.SetLevel(c.level);
        EXPECT_EQ(coin.coinMesh->sharedMaterial(), &rig.materials[c.material]) << "level " << c.level;
        EXPECT_EQ(coin.GetMergeCount(), 3);
    }
}

TEST(Coin, ABoughtCoinLandsInTheSlotAtTheLandingSpot) {
    BoardRig rig;
    rig.Start();
    Coin& coin = *rig.launcher->coins().front();
    BuyCoin();
    EXPECT_EQ(coin.coinState(), Coin::CoinState::MovingToBoard);
    // The coin is stored as pending from the moment of purchase, so a coin still in the air is not
    // forgotten if the app ends.
    EXPECT_EQ(rig.SavedInt("KEY_INT_PendingPaidCoins"), 1);

    // Long enough for the flight of 0.2 s and for the coin to reach its place in the slot, which
    // the position check below depends on.
    rig.headless.RunSeconds(0.6f);
    EXPECT_EQ(coin.coinState(), Coin::CoinState::InEntryPoint);
    ASSERT_EQ(rig.slots[0]->coins().size(), 1u);
    EXPECT_EQ(rig.slots[0]->coins()[0], &coin);
    EXPECT_EQ(&coin.transform().parent()->object(), &rig.slots[0]->object());
    EXPECT_NEAR(glm::length(coin.transform().localPosition() - rig.slots[0]->coinPositions()[0]), 0.0f, 1e-4f);
    EXPECT_FALSE(coin.trail->activeSelf()) << "the trail goes off once the coin is in place";
    EXPECT_EQ(Persistence::GetInt(KeyForInt::AddCoinLevel), 1) << "a landing raises the add-coin level";
    EXPECT_EQ(rig.director->missCounter(), 0);
    // Settled: the landing and the stack are saved together.
    EXPECT_EQ(rig.SavedInt("KEY_INT_PendingPaidCoins"), 0);
    EXPECT_EQ(rig.SavedLevels(0), std::vector<std::int32_t>{1});
}

TEST(Coin, ACoinLostToTheObstacleFallsShrinksAndIsBackInThePoolAfterOneAndAThirdSeconds) {
    BoardRig rig;
    // The obstacle takes the landing spot at angle 0 and the only slot is a quarter turn away, so
    // the coin can meet nothing but the obstacle.
    rig.Start({.slots = {{90.0f}}, .obstacleAngle = 0.0f});
    Coin& coin = *rig.launcher->coins().front();
    BuyCoin();
    rig.headless.RunSeconds(0.25f);
    ASSERT_EQ(coin.coinState(), Coin::CoinState::CollidedWithObstacle);
    EXPECT_EQ(rig.director->missCounter(), 1);
    EXPECT_EQ(rig.SavedInt("KEY_INT_PendingPaidCoins"), 0) << "a lost coin is settled";
    // The loss hands the coin over to physics: a body that is not kinematic falls, and a collider
    // that is no trigger can bump into things. Both are put back before the coin is used again.
    EXPECT_FALSE(coin.rigidbody->isKinematic());
    EXPECT_FALSE(coin.boxCollider->isTrigger());
    const float contactHeight = coin.transform().position().y;

    rig.headless.RunSeconds(0.5f);
    EXPECT_NE(coin.transform().position().y, contactHeight) << "it moves under the impulse and gravity";
    EXPECT_TRUE(coin.object().activeSelf());

    rig.headless.RunSeconds(0.85f);  // at least 1.35 s after the contact
    EXPECT_FALSE(coin.object().activeSelf());
    // From here on the coin must look like one that was never bought, because the launcher may
    // take it from the pool at any time. Scale, trail, mesh angle and physics flags were all
    // changed or open to change on the way.
    EXPECT_EQ(coin.coinState(), Coin::CoinState::NotBought);
    EXPECT_EQ(coin.transform().localScale(), math::Vec3(1.0f));
    EXPECT_TRUE(coin.trail->activeSelf());
    EXPECT_NEAR(coin.coinMesh->transform().localEulerAngles().x, 90.0f, 1e-3f);
    EXPECT_TRUE(coin.rigidbody->isKinematic());
    EXPECT_TRUE(coin.boxCollider->isTrigger());
    // Shows that the coin was really handed to the pool and not just switched off.
    EXPECT_EQ(PoolManager<Coin>::GetPoolObject(), &coin);
    EXPECT_EQ(rig.slots[0]->coins().size(), 0u);
}

TEST(Coin, AFullSlotLosesTheCoinLikeTheObstacle) {
    BoardRig rig;
    rig.StoreStack(0, {2});
    // The slot has one place and the stored level-2 coin fills it, so the arriving coin finds no
    // room.
    rig.Start({.slots = {{0.0f, 1}}});
    Coin& coin = *rig.launcher->coins().front();
    BuyCoin();
    rig.headless.RunSeconds(0.3f);
    EXPECT_EQ(coin.coinState(), Coin::CoinState::CollidedWithObstacle);
    EXPECT_EQ(rig.director->missCounter(), 1);
    EXPECT_EQ(rig.Levels(0), std::vector<std::int32_t>{2});
    EXPECT_EQ(rig.SavedLevels(0), std::vector<std::int32_t>{2});
    // Only a landing raises the level, so a lost coin leaves the price of the next one unchanged.
    EXPECT_EQ(Persistence::GetInt(KeyForInt::AddCoinLevel), 0);
}

TEST(Coin, CoinsWaitingInTheRowMeetNothing) {
    BoardRig rig;
    // A slot and the obstacle right on the row's first two places.
    rig.Start({.slots = {{0.0f}}, .obstacleAngle = 180.0f});
    Transform& row = rig.headless.scene().Find("Launcher")->transform();
    rig.slots[0]->transform().SetPosition(row.GetChild(0).position());
    rig.obstacle->SetPosition(row.GetChild(1).position());
    rig.headless.RunSeconds(0.2f);
    // Touching a slot or the obstacle must count only for coins that have been bought; otherwise
    // the row could land or be lost while it waits.
    for (const Coin* coin : rig.launcher->coins()) EXPECT_EQ(coin->coinState(), Coin::CoinState::NotBought);
    EXPECT_TRUE(rig.slots[0]->coins().empty());
    EXPECT_EQ(rig.director->missCounter(), 0);
}

TEST(Coin, OnlyTheFirstContactOfAStepCounts) {
    BoardRig rig;
    // The slot and the obstacle both wait at the landing spot; the slot is
    // reported first, as it entered the world first.
    rig.Start({.slots = {{0.0f}}, .obstacleAngle = 0.0f});
    Coin& coin = *rig.launcher->coins().front();
    BuyCoin();
    rig.headless.RunSeconds(0.5f);
    EXPECT_EQ(coin.coinState(), Coin::CoinState::InEntryPoint);
    EXPECT_EQ(rig.slots[0]->coins().size(), 1u);
    // Had both contacts counted, one coin would have been stored in the slot and also taken as a
    // miss.
    EXPECT_EQ(rig.director->missCounter(), 0) << "the obstacle's contact came too late";
}
