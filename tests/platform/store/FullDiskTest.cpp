// The store on a disk with little or no room left, played by PowerCutVfs's
// quota: a write that would grow a store file past it fails as SQLite's full
// disk.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <thread>

#include "PowerCutVfs.h"
#include "StoreWriterKeys.h"
#include "TempDir.h"
#include "platform/services/Log.h"
#include "platform/store/FileStore.h"
#include "platform/store/KeyValueStore.h"

namespace {

// A store that may stay short of the disk for `durableWithin`, saving one
// counter value after another.
class SavingStore {
public:
    explicit SavingStore(const TempDir& dir, std::chrono::milliseconds durableWithin = std::chrono::seconds(1))
        : _store(OpenFileBackend(dir.path() / "store.db", _log, durableWithin).backend) {}

    // True when the next counter value was saved; it is then acknowledged.
    bool SaveNext() {
        writer::Write(_store, ++_tried);
        if (!_store.Save()) return false;
        acknowledged = _tried;
        return true;
    }

    KeyValueStore& store() { return _store; }
    const Log& log() const { return _log; }
    int acknowledged = 0;

private:
    Log _log{false};
    KeyValueStore _store;
    int _tried = 0;
};

// Reopens the store of `dir` as the next start of the game would (the game
// before it has quit: a store is one game's at a time).
void ExpectHolds(const TempDir& dir, int counter) {
    Log log(false);
    KeyValueStore store(OpenFileBackend(dir.path() / "store.db", log).backend);
    EXPECT_TRUE(log.lines().empty()) << log.lines()[0];
    EXPECT_EQ(store.GetInt(writer::kCounter), counter);
    EXPECT_EQ(writer::CheckWhole(store), "");
}

TEST(StoreOnAFullDisk, RefusesSavesWhileFullAndKeepsEveryAcknowledgedOneOnceSpaceComesBack) {
    PowerCutVfs disk;
    disk.Arm(INT64_MAX);
    TempDir dir;
    int acknowledged = 0;
    {
        SavingStore saving(dir);
        ASSERT_TRUE(saving.SaveNext());
        disk.SetFreeBytes(0);
        // The log may still have room where it started over; it runs out
        // within a few saves of the writer's keys.
        bool refused = false;
        for (int attempt = 0; attempt < 50 && !refused; ++attempt) refused = !saving.SaveNext();
        ASSERT_TRUE(refused);
        EXPECT_EQ(saving.store().saveFault(), SaveFault::Full);
        EXPECT_FALSE(saving.SaveNext());
        // Told once, by its cause, however many saves fail.
        ASSERT_EQ(saving.log().lines().size(), 1u);
        EXPECT_NE(saving.log().lines()[0].find("full"), std::string::npos) << saving.log().lines()[0];

        disk.SetFreeBytes(std::nullopt);
        EXPECT_TRUE(saving.SaveNext());
        EXPECT_EQ(saving.store().saveFault(), SaveFault::None);
        ASSERT_EQ(saving.log().lines().size(), 2u);
        EXPECT_NE(saving.log().lines()[1].find("works again"), std::string::npos) << saving.log().lines()[1];
        EXPECT_TRUE(saving.SaveNext());
        acknowledged = saving.acknowledged;
    }
    ExpectHolds(dir, acknowledged);
}

// Regression: the log was copied back only after 1 000 pages, so a log that
// filled the last free megabyte first was never copied back, and saving
// stopped for good (this run of the game and the next).
TEST(StoreOnANearlyFullDisk, KeepsSavingBecauseTheLogIsCopiedBackWithinDurableWithin) {
    constexpr auto kDurableWithin = std::chrono::milliseconds(40);
    PowerCutVfs disk;
    disk.Arm(INT64_MAX);
    TempDir dir;
    int acknowledged = 0;
    {
        SavingStore saving(dir, kDurableWithin);
        ASSERT_TRUE(saving.SaveNext());
        // Room for some fifty saves of the writer's keys in the log.
        disk.SetFreeBytes(1 << 20);
        int refused = 0;
        for (int save = 0; save < 300; ++save) {
            if (!saving.SaveNext()) ++refused;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        std::this_thread::sleep_for(kDurableWithin);
        EXPECT_TRUE(saving.SaveNext()) << refused << " of 300 saves refused before";
        EXPECT_EQ(saving.store().saveFault(), SaveFault::None);
        acknowledged = saving.acknowledged;
    }
    ExpectHolds(dir, acknowledged);
}

}  // namespace
