// Power cuts under the store: the short loop of the test command
// (bench/reliability/run runs a thousand cuts through bench/store), and when
// a save reaches the disk without waiting for durableWithin.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <thread>

#include "PowerCutLoop.h"
#include "PowerCutVfs.h"
#include "StoreWriterKeys.h"
#include "TempDir.h"
#include "platform/services/Log.h"
#include "platform/store/FileStore.h"
#include "platform/store/KeyValueStore.h"

namespace fs = std::filesystem;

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

// The counter each of many disks after the cut holds, at least and at most.
struct Outcomes {
    int least = INT32_MAX;
    int most = INT32_MIN;
};

Outcomes OpenAfterCut(const PowerCutVfs& disk, const TempDir& dir) {
    constexpr int kDraws = 20;
    std::mt19937 random(std::random_device{}());
    Outcomes outcomes;
    for (int draw = 0; draw < kDraws; ++draw) {
        const fs::path folder = dir.path() / ("after-" + std::to_string(draw));
        fs::create_directory(folder);
        disk.WriteAfterCut(folder, random);
        Log log(false);
        KeyValueStore store(OpenFileBackend(folder / "store.db", log).backend);
        EXPECT_TRUE(log.lines().empty()) << log.lines()[0];
        EXPECT_EQ(writer::CheckWhole(store), "");
        outcomes.least = std::min(outcomes.least, store.GetInt(writer::kCounter));
        outcomes.most = std::max(outcomes.most, store.GetInt(writer::kCounter));
    }
    return outcomes;
}

// With a durableWithin far longer than the test, only a request or quitting
// gets the save onto the disk in time; left alone it may be lost.
TEST(StorePowerCuts, ASaveIsOnTheDiskSoonAfterARequestOrQuittingAndMayBeLostWithoutEither) {
    enum class Then { AskToMakeDurable, Quit, Wait };
    struct Case {
        const char* name;
        Then then;
        bool onTheDisk;
    };
    const Case cases[] = {
        {"the app goes to the background", Then::AskToMakeDurable, true},
        {"the game quits", Then::Quit, true},
        {"nothing happens (not yet due)", Then::Wait, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PowerCutVfs disk;
        TempDir dir;
        disk.Arm(INT64_MAX);
        Log log(false);
        auto store = std::make_unique<KeyValueStore>(
            OpenFileBackend(dir.path() / "store.db", log, std::chrono::hours(1)).backend);
        writer::Write(*store, 1);
        ASSERT_TRUE(store->Save());
        disk.Acknowledge(1);

        if (c.then == Then::AskToMakeDurable) store->MakeDurableSoon();
        if (c.then == Then::Quit) store.reset();
        // The request is served on the keeper's thread: give it time, and the
        // save left alone a tenth of a second.
        const int mostWaits = c.then == Then::Wait ? 10 : 200;
        for (int waited = 0; waited < mostWaits && disk.acknowledgedAtLastSync() < 1; ++waited) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        disk.CutNow();

        const Outcomes outcomes = OpenAfterCut(disk, dir);
        EXPECT_EQ(outcomes.most, 1);
        EXPECT_EQ(outcomes.least, c.onTheDisk ? 1 : 0);
    }
}

}  // namespace
