// The short power-cut loop of the test command; bench/reliability/run runs
// a thousand cuts (bench/store/PowerCutBench.cpp).
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>

#include "PowerCutLoop.h"

namespace {

TEST(StorePowerCuts, EachCutLeavesOneWholeSaveNoOlderThanTheLastSyncAndAtMostASecondOfPlayLost) {
    constexpr int kCuts = 20;
    const unsigned seed = std::random_device()();
    SCOPED_TRACE("seed " + std::to_string(seed));
    const PowerCutFigures figures = PowerCutLoop(seed, std::chrono::milliseconds(40)).Run(kCuts);
    std::printf("%d cuts, %d acknowledged saves, at most %.2f s of play lost\n", figures.cuts, figures.acknowledged,
                figures.lossSecondsMax);

    for (const std::string& fault : figures.faults) ADD_FAILURE() << fault;
    EXPECT_EQ(figures.cuts, kCuts);
    EXPECT_EQ(figures.corruptStores, 0);
    EXPECT_EQ(figures.lostAfterSync, 0);
    EXPECT_LE(figures.lossSecondsMax, 1.0);
    // Without saves between the cuts the loop would prove little.
    EXPECT_GT(figures.acknowledged, 10 * kCuts);
}

}  // namespace
