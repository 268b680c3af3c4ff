/*
 * Checks RandomHelper's draws, shuffles and text joining. The tests that draw create a
 * HeadlessEngine first, and seeding its random() makes the shuffles repeat. Drawn elements are
 * sorted before they are compared, and evenness is judged by counting many draws against an
 * expected share.
 */
#include <algorithm>
#include <map>
#include <optional>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "platform/backends/headless/HeadlessEngine.h"
#include "presentation/RandomHelper.h"

TEST(RandomHelper, RandomElementsDrawDistinctPositionsAndLeaveTheInputAlone) {
    HeadlessEngine headless;
    const std::vector<int> input{1, 2, 3, 4, 5};
    std::vector<int> all = RandomHelper::RandomElements(input, 5);
    EXPECT_EQ(input, (std::vector<int>{1, 2, 3, 4, 5}));
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, input) << "all five: a permutation";
    EXPECT_TRUE(RandomHelper::RandomElements(input, 0).empty());

    const std::vector<int> repeated{7, 7, 8};
    // Drawing three of three must bring back both sevens; a draw that told elements apart by value
    // would find only 7 and 8.
    std::vector<int> drawn = RandomHelper::RandomElements(repeated, 3);
    std::sort(drawn.begin(), drawn.end());
    EXPECT_EQ(drawn, repeated) << "positions are distinct, not values";
}

TEST(RandomHelper, AskingForMoreThanTheInputHoldsThrows) {
    HeadlessEngine headless;
    const std::vector<int> input{1, 2};
    EXPECT_THROW(RandomHelper::RandomElements(input, 3), std::out_of_range);
    EXPECT_THROW(RandomHelper::RandomElements(input, -1), std::out_of_range);
    EXPECT_THROW(RandomHelper::RandomElement(std::vector<int>{}), std::out_of_range);
}

TEST(RandomHelper, ShufflesAreUniformAndRepeatWithTheSeed) {
    HeadlessEngine headless;
    headless.engine().random().Seed(11);
    std::map<std::vector<int>, int> counts;
    // Three distinct elements have 3! = 6 orders, so each is due about 1000 times in 6000. The
    // standard deviation is near 29, which makes the tolerance of 120 about four of them.
    for (int i = 0; i < 6000; ++i) counts[RandomHelper::ShuffledElements(std::vector<int>{1, 2, 3})]++;
    ASSERT_EQ(counts.size(), 6u);
    for (const auto& [permutation, count] : counts) EXPECT_NEAR(count, 1000, 120);

    std::vector<int> first{1, 2, 3, 4, 5, 6};
    std::vector<int> second = first;
    headless.engine().random().Seed(3);
    RandomHelper::Shuffle(first);
    headless.engine().random().Seed(3);
    RandomHelper::Shuffle(second);
    EXPECT_EQ(first, second);
}

TEST(RandomHelper, RandomElementReachesEveryPosition) {
    HeadlessEngine headless;
    const std::vector<char> input{'a', 'b', 'c'};
    std::map<char, int> counts;
    for (int i = 0; i < 3000; ++i) counts[RandomHelper::RandomElement(input)]++;
    for (char c : input) EXPECT_NEAR(counts[c], 1000, 100) << c;
}

TEST(RandomHelper, ContentsToStringJoinsTheElements) {
    EXPECT_EQ(RandomHelper::ContentsToString(std::vector<int>{1, 2, 3}), "1, 2, 3");
    EXPECT_EQ(RandomHelper::ContentsToString(std::vector<int>{}), "Empty!");
    // An absent value adds no text but keeps its separators, hence the two commas in a row.
    const std::vector<std::optional<int>> withAbsent{1, std::nullopt, 3};
    EXPECT_EQ(RandomHelper::ContentsToString(withAbsent), "1, , 3");
}
