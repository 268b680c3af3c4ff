#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "core/PoolManager.h"
#include "platform/backends/headless/HeadlessEngine.h"

namespace {

// Each test pools its own types: the lists live as long as the program.
template <int N>
struct Pooled : Component {};

}  // namespace

TEST(PoolManager, GivesObjectsBackFirstReturnedFirstTakenThenNothing) {
    using Coin = Pooled<1>;
    HeadlessEngine headless;
    EXPECT_EQ(PoolManager<Coin>::GetPoolObject(), nullptr);
    Coin& a = headless.scene().Create("a").AddComponent<Coin>();
    Coin& b = headless.scene().Create("b").AddComponent<Coin>();
    PoolManager<Coin>::AddObjectToPool(a);
    PoolManager<Coin>::AddObjectToPool(b);
    EXPECT_EQ(PoolManager<Coin>::GetPoolObject(), &a);
    EXPECT_EQ(PoolManager<Coin>::GetPoolObject(), &b);
    EXPECT_EQ(PoolManager<Coin>::GetPoolObject(), nullptr);
}

TEST(PoolManager, KeepsOneListPerType) {
    using Coin = Pooled<2>;
    using Popup = Pooled<3>;
    HeadlessEngine headless;
    Coin& coin = headless.scene().Create("coin").AddComponent<Coin>();
    PoolManager<Coin>::AddObjectToPool(coin);
    EXPECT_EQ(PoolManager<Popup>::GetPoolObject(), nullptr);
    EXPECT_EQ(PoolManager<Coin>::GetPoolObject(), &coin);
}

TEST(PoolManager, AnObjectDestroyedWhileIdleIsDroppedAndTheTakeGoesOnToTheNext) {
    using Coin = Pooled<4>;
    {
        HeadlessEngine first;  // its scene goes with it, pooled coin included
        PoolManager<Coin>::AddObjectToPool(first.scene().Create("old").AddComponent<Coin>());
    }
    HeadlessEngine headless;
    Coin& marked = headless.scene().Create("marked").AddComponent<Coin>();
    Coin& live = headless.scene().Create("live").AddComponent<Coin>();
    PoolManager<Coin>::AddObjectToPool(marked);
    PoolManager<Coin>::AddObjectToPool(live);
    headless.scene().Destroy(marked.object());  // still in the scene until the frame ends

    EXPECT_EQ(PoolManager<Coin>::GetPoolObject(), &live) << "past one gone with its scene and one destroyed this frame";
    EXPECT_EQ(PoolManager<Coin>::GetPoolObject(), nullptr);
}

// The list wraps round its storage and grows while wrapped: order must survive both.
TEST(PoolManager, KeepsFirstReturnedFirstTakenThroughWrapAndGrowth) {
    using Coin = Pooled<5>;
    HeadlessEngine headless;
    std::vector<Coin*> coins;
    for (int i = 0; i < 40; ++i) coins.push_back(&headless.scene().Create("coin").AddComponent<Coin>());
    std::size_t returned = 0;
    std::size_t taken = 0;
    // Return more than are taken in each round, so the oldest entries sit
    // part way along the storage when it has to grow.
    for (const auto& [give, take] : {std::pair{6, 4}, std::pair{7, 5}, std::pair{12, 3}, std::pair{15, 28}}) {
        for (int i = 0; i < give; ++i) PoolManager<Coin>::AddObjectToPool(*coins[returned++]);
        for (int i = 0; i < take; ++i) ASSERT_EQ(PoolManager<Coin>::GetPoolObject(), coins[taken++]) << "take " << taken;
    }
    EXPECT_EQ(PoolManager<Coin>::GetPoolObject(), nullptr);
}
