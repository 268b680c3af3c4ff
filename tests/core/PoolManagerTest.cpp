#include <gtest/gtest.h>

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

TEST(PoolManager, AnObjectDestroyedWhileIdleIsTakenAsNothingAndDropped) {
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

    EXPECT_EQ(PoolManager<Coin>::GetPoolObject(), nullptr) << "gone with its scene";
    EXPECT_EQ(PoolManager<Coin>::GetPoolObject(), nullptr) << "destroyed this frame";
    EXPECT_EQ(PoolManager<Coin>::GetPoolObject(), &live);
}
