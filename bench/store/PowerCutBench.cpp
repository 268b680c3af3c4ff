// The long power-cut loop (tests/platform/store/PowerCutLoop.h), for
// bench/reliability/run. Usage: power_cut_loop [cuts]
#include <cstdio>
#include <cstdlib>
#include <random>

#include "tests/platform/store/PowerCutLoop.h"

int main(int argc, char** argv) {
    const int cuts = argc > 1 ? std::atoi(argv[1]) : 1000;
    const unsigned seed = std::random_device()();
    std::printf("# seed %u\n", seed);
    // The store's one second, scaled as the loop explains.
    const PowerCutFigures figures = PowerCutLoop(seed, std::chrono::milliseconds(40)).Run(cuts);
    for (const std::string& fault : figures.faults) std::printf("# %s\n", fault.c_str());
    std::printf("# %d saves acknowledged\n", figures.acknowledged);
    std::printf("figure power_cuts %d count\n", figures.cuts);
    std::printf("figure power_cut_corrupt_stores %d count\n", figures.corruptStores);
    std::printf("figure power_cut_lost_acked_after_sync %d count\n", figures.lostAfterSync);
    std::printf("figure power_cut_loss_seconds_max %.3f s\n", figures.lossSecondsMax);
    return 0;
}
