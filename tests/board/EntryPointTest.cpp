/*
 * Checks a slot's stack at rest: where its coins lie, what they are worth and how the stack is
 * rebuilt from the store. Tests that need coins store the levels first, then start a rig that
 * reads them back. Three amounts are kept apart: a point value held to 32 bits, the full 64-bit
 * sum, and a merge value that counts only complete groups of three.
 */
#include <gtest/gtest.h>

#include <limits>

#include "tests/board/BoardRig.h"

using Levels = std::vector<std::int32_t>;

TEST(EntryPoint, StackPositionsRunAlongTheSlotsForwardAxisFromTheStartPosition) {
    BoardRig rig;
    rig.Start();
    // Local to the slot: place i lies at z = -0.4 + 0.2 x i.
    const std::vector<math::Vec3> expected{
        {0.0f, 0.1f, -0.4f}, {0.0f, 0.1f, -0.2f}, {0.0f, 0.1f, 0.0f}, {0.0f, 0.1f, 0.2f}, {0.0f, 0.1f, 0.4f}};
    const auto& positions = rig.slots[0]->coinPositions();
    ASSERT_EQ(positions.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(glm::length(positions[i] - expected[i]), 0.0f, 1e-6f) << "position " << i;
    }
}

TEST(EntryPoint, ValuesAndMergeValuesFollowTheStack) {
    struct Case {
        Levels stack;
        std::int32_t pointValue;
        std::int64_t mergeValue;
        std::int64_t realValue;
    };
    constexpr std::int32_t kLargest = std::numeric_limits<std::int32_t>::max();
    // The merge value adds level x coin value x 3 for each complete group and leaves the rest out:
    // seven coins of level 1 make two groups, so 6, with one coin over. Three coins of level 16
    // are worth 3 x 4^15 = 3221225472, which the point value cuts to 2147483647.
    const Case cases[] = {
        {{}, 0, 0, 0},
        {{1, 1}, 2, 0, 2},
        {{1, 1, 1}, 3, 3, 3},
        {{1, 1, 2}, 6, 0, 6},
        {{1, 1, 1, 1, 1, 1}, 6, 6, 6},
        {{1, 1, 1, 1, 1, 1, 1}, 7, 6, 7},
        // 1 x (1 x 3) + 2 x (4 x 3)
        {{1, 1, 1, 2, 2, 2, 2}, 19, 27, 19},
        // 11 x 3 x 4^10: above the old bound of 10 000 000, still mergeable.
        {{11, 11, 11}, 3145728, 34603008, 3145728},
        // Three top coins are worth more than 32 bits hold; they never merge.
        {{16, 16, 16}, kLargest, 0, 3221225472},
    };
    for (const Case& c : cases) {
        BoardRig rig;
        rig.StoreStack(0, c.stack);
        // Room for eight keeps the seven-coin stacks whole, as a restored stack is cut to the
        // capacity.
        rig.Start({.slots = {{0.0f, 8}}});
        const EntryPoint& slot = *rig.slots[0];
        EXPECT_EQ(slot.PointValue(), c.pointValue) << ::testing::PrintToString(c.stack);
        EXPECT_EQ(slot.GetMergeValue(), c.mergeValue) << ::testing::PrintToString(c.stack);
        EXPECT_EQ(slot.GetRealValue(), c.realValue) << ::testing::PrintToString(c.stack);
    }
}

TEST(EntryPoint, AStoredStackIsRebuiltInOrderAtItsPositionsWithoutEffects) {
    BoardRig rig;
    rig.StoreStack(0, {2, 1, 1});
    rig.Start();
    const EntryPoint& slot = *rig.slots[0];
    EXPECT_EQ(rig.Levels(0), (Levels{2, 1, 1}));
    EXPECT_EQ(slot.PointValue(), 6);
    rig.headless.RunFrame();
    for (std::size_t i = 0; i < slot.coins().size(); ++i) {
        const Coin& coin = *slot.coins()[i];
        EXPECT_NEAR(glm::length(coin.transform().localPosition() - slot.coinPositions()[i]), 0.0f, 1e-5f);
        EXPECT_NEAR(coin.coinMesh->transform().localEulerAngles().x, 0.0f, 1e-3f) << "lies flat at once";
        // Restored coins skip the flight and the landing, so they do not reach InEntryPoint.
        EXPECT_EQ(coin.coinState(), Coin::CoinState::NotBought);
    }
    EXPECT_EQ(rig.headless.audioRecorder().plays().size(), 0u);
}

// Stored values come from outside: the count is held to the capacity, each level to 1..16.
TEST(EntryPoint, StoredStacksOutsideTheDataModelAreClampedWhenRestored) {
    struct Case {
        std::int32_t storedCount;
        Levels storedLevels;
        Levels restored;
    };
    // Count 9 is cut to the capacity of five, and a negative count gives an empty stack. Levels
    // that were not stored come back as 1, so a huge count with a single stored level still ends
    // after five coins.
    const Case cases[] = {
        {-3, {}, {}},
        {9, {1, 2, 3, 4, 5, 6, 7, 8, 9}, {1, 2, 3, 4, 5}},
        {3, {0, -7, 40}, {1, 1, 16}},
        {std::numeric_limits<std::int32_t>::max(), {3}, {3, 1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        BoardRig rig;
        rig.StoreStack(0, c.storedLevels);
        // Has to follow StoreStack, which writes a count of its own.
        rig.store().SetInt("Slot0CoinCount", c.storedCount);
        rig.Start({.slots = {{0.0f, 5}}});
        EXPECT_EQ(rig.Levels(0), c.restored) << "stored count " << c.storedCount;
    }
}
