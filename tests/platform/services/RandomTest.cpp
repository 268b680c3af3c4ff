/*
 * Checks that the generator's draws follow from its seed and state alone, and that they stay
 * within the bounds asked for. Draws are compared with a fixed list, with a replay after the state
 * is put back, or with the range limits. Each test seeds its own object, so no draw in one shifts
 * the sequence of another.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/services/Random.h"

TEST(Random, OneSeedGivesOneSequenceEverywhere) {
    // Fixed values: a change here changes every seeded level and replay.
    Random random;
    random.Seed(42);
    const std::vector<std::int32_t> expected = {612, 442, 728, 588, 294, 567, 411, 309};
    std::vector<std::int32_t> drawn;
    for (size_t i = 0; i < expected.size(); ++i) drawn.push_back(random.Range(0, 1000));
    EXPECT_EQ(drawn, expected);

    Random other;
    other.Seed(43);
    // `random` is eight draws along by now, so a fresh generator supplies seed 42's first draw.
    EXPECT_NE(other.Range(0, 1000000), [] {
        Random again;
        again.Seed(42);
        return again.Range(0, 1000000);
    }());
}

TEST(Random, RestoredStateRepeatsTheDrawsAsIfTheyHadNotHappened) {
    Random random;
    random.Seed(7);
    const RandomState saved = random.state();
    std::vector<float> first;
    for (int i = 0; i < 20; ++i) first.push_back(random.Range(-5.0f, 5.0f));
    random.SetState(saved);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(random.Range(-5.0f, 5.0f), first[i]);
}

TEST(Random, RangesKeepToTheirBounds) {
    Random random;
    random.Seed(1);
    EXPECT_EQ(random.Range(5, 5), 5) << "an empty range gives its min";
    EXPECT_EQ(random.Range(5, 2), 5);
    EXPECT_EQ(random.Range(3.0f, 3.0f), 3.0f);
    bool sawMin = false;
    bool sawMaxMinusOne = false;
    for (int i = 0; i < 10000; ++i) {
        // The upper bound is exclusive for integers: Range(-2, 3) gives -2 to 2.
        const std::int32_t n = random.Range(-2, 3);
        ASSERT_GE(n, -2);
        ASSERT_LT(n, 3);
        sawMin |= n == -2;
        sawMaxMinusOne |= n == 2;
        const float f = random.Range(1.0f, 2.0f);
        ASSERT_GE(f, 1.0f);
        ASSERT_LE(f, 2.0f);
        const float u = random.Value();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
    }
    EXPECT_TRUE(sawMin && sawMaxMinusOne);
    // The width, 4294967295, does not fit an int32.
    const std::int32_t wide = random.Range(INT32_MIN, INT32_MAX);
    EXPECT_LT(wide, INT32_MAX) << "the widest range does not overflow";
}
