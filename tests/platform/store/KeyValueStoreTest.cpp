// The store's behaviour, the same over every backend: what a game writes
// and saves is what it reads after starting again.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <string>

#include "platform/services/Log.h"
#include "platform/store/FileStore.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/MemoryBackend.h"
#include "TempDir.h"

namespace {

enum class Backend { Memory, Sqlite };

// Each TEST_P below runs once per Backend value. What must outlive a store is kept in the fixture,
// outside the store itself: the folder for Sqlite and the shared snapshot for Memory, both empty
// when a test starts.
class StoreBehaviour : public testing::TestWithParam<Backend> {
protected:
    // A store as a newly started game sees it; the previous one is closed
    // first, as when the game quits.
    KeyValueStore& Reopen() {
        // This ends the life of the store an earlier Reopen returned, so references to it dangle
        // from here on; tests take the new reference. Resetting before opening also keeps two
        // stores from having store.db open at once.
        _store.reset();
        if (GetParam() == Backend::Memory) {
            // The new backend shares ownership of _memory, so what the previous store committed is
            // still there for this one to load.
            _store = std::make_unique<KeyValueStore>(std::make_unique<MemoryBackend>(_memory));
        } else {
            StoreOpening opening = OpenFileBackend(_dir.path() / "store.db", _log);
            // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and
            // this method returns a reference.
            EXPECT_EQ(opening.outcome, StoreOpenOutcome::Opened);
            _store = std::make_unique<KeyValueStore>(std::move(opening.backend));
        }
        return *_store;
    }

    // Any line logged during a test fails it. Only the Sqlite backend is given the log, so the
    // check has no effect for Memory. The store last opened is still open here, so what its
    // closing logs is not looked at. The message is built only on failure, so front() is never
    // called on an empty list.
    void TearDown() override { EXPECT_TRUE(_log.lines().empty()) << _log.lines().front(); }

private:
    TempDir _dir;
    Log _log{false};
    std::shared_ptr<StoreSnapshot> _memory = std::make_shared<StoreSnapshot>();
    // Declared last so that it is destroyed first, while the log and the folder its backend was
    // opened with still exist.
    std::unique_ptr<KeyValueStore> _store;
};

// Comparing floats by value would take -0.0f for 0.0f and never find a NaN equal to itself; the
// bit pattern tells the zeros apart and also checks the NaN's payload.
std::uint32_t Bits(float value) { return std::bit_cast<std::uint32_t>(value); }

TEST_P(StoreBehaviour, EveryTypeComesBackExactlyAfterReopen) {
    const std::int32_t ints[] = {0, -1, 1, std::numeric_limits<std::int32_t>::min(),
                                 std::numeric_limits<std::int32_t>::max()};
    const float floats[] = {0.0f, -0.0f, 0.1f, -3.25e38f, std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::infinity(), std::bit_cast<float>(0x7fc12345u)};
    // The explicit length 10 keeps the nul and the six characters after it; built from the literal
    // alone the string would end after "nul". The last entry is not valid UTF-8 and must still
    // come back byte for byte.
    const std::string strings[] = {"", "coins", std::string("nul\0inside", 10), "M\xc3\xbcnze \xe2\x82\xac",
                                   "'); DROP TABLE store; --", std::string(100000, 'x'), "\xff\xfe not utf-8"};
    KeyValueStore& store = Reopen();
    for (std::size_t i = 0; i < std::size(ints); ++i) store.SetInt("int " + std::to_string(i), ints[i]);
    for (std::size_t i = 0; i < std::size(floats); ++i) store.SetFloat("float " + std::to_string(i), floats[i]);
    for (std::size_t i = 0; i < std::size(strings); ++i) store.SetString("string " + std::to_string(i), strings[i]);
    // Keys are data too: quotes and SQL must not reach the SQL text.
    store.SetInt("", 11);
    store.SetInt("it's \"quoted\"; --", 12);
    ASSERT_TRUE(store.Save());

    KeyValueStore& reopened = Reopen();
    for (std::size_t i = 0; i < std::size(ints); ++i) {
        // The default, 99, is none of the values written, so a key that got lost shows up as a
        // mismatch. The float and string loops choose their defaults the same way.
        EXPECT_EQ(reopened.GetInt("int " + std::to_string(i), 99), ints[i]) << i;
    }
    for (std::size_t i = 0; i < std::size(floats); ++i) {
        EXPECT_EQ(Bits(reopened.GetFloat("float " + std::to_string(i), 99.0f)), Bits(floats[i])) << i;
    }
    for (std::size_t i = 0; i < std::size(strings); ++i) {
        EXPECT_EQ(reopened.GetString("string " + std::to_string(i), "default"), strings[i]) << i;
    }
    EXPECT_EQ(reopened.GetInt("", 0), 11);
    EXPECT_EQ(reopened.GetInt("it's \"quoted\"; --", 0), 12);
}

TEST_P(StoreBehaviour, AKeyHoldsOnlyTheTypeWrittenLast) {
    KeyValueStore& store = Reopen();
    store.SetInt("a", 5);
    store.SetFloat("a", 2.5f);
    store.SetString("b", "text");
    store.SetInt("b", 7);
    store.SetFloat("c", 1.5f);
    store.SetString("c", "last");
    ASSERT_TRUE(store.Save());

    // Run on the store that took the writes and again on one that loaded them, so pending changes
    // and stored ones must follow the same rule. Reading "a" as an int gives -1 and not 5: the
    // float written later replaced the int and did not settle beside it.
    auto expectLastTypes = [](const KeyValueStore& view) {
        EXPECT_EQ(view.GetInt("a", -1), -1);
        EXPECT_EQ(view.GetFloat("a", -1.0f), 2.5f);
        EXPECT_EQ(view.GetString("a", "none"), "none");
        EXPECT_EQ(view.GetInt("b", -1), 7);
        EXPECT_EQ(view.GetString("b", "none"), "none");
        EXPECT_EQ(view.GetString("c", "none"), "last");
        EXPECT_EQ(view.GetFloat("c", -1.0f), -1.0f);
    };
    expectLastTypes(store);
    expectLastTypes(Reopen());
}

TEST_P(StoreBehaviour, AbsentKeysGiveTheDefault) {
    KeyValueStore& store = Reopen();
    EXPECT_FALSE(store.HasKey("coins"));
    EXPECT_EQ(store.GetInt("coins"), 0);
    EXPECT_EQ(store.GetInt("coins", 40), 40);
    EXPECT_EQ(store.GetFloat("volume", 0.8f), 0.8f);
    EXPECT_EQ(store.GetString("name", "player"), "player");
}

TEST_P(StoreBehaviour, DeletedKeysStayDeletedAfterReopen) {
    KeyValueStore& store = Reopen();
    store.SetInt("kept", 1);
    store.SetInt("saved then deleted", 2);
    ASSERT_TRUE(store.Save());
    // Three different deletions go into one save: a key the backend already holds, a key that
    // exists only as a pending change, and a key that never existed. The last must neither fail
    // the save nor log a line.
    store.DeleteKey("saved then deleted");
    store.SetInt("set then deleted", 3);
    store.DeleteKey("set then deleted");
    store.DeleteKey("never there");
    EXPECT_FALSE(store.HasKey("saved then deleted"));
    ASSERT_TRUE(store.Save());

    KeyValueStore& reopened = Reopen();
    EXPECT_EQ(reopened.GetInt("kept"), 1);
    EXPECT_FALSE(reopened.HasKey("saved then deleted"));
    EXPECT_FALSE(reopened.HasKey("set then deleted"));
}

TEST_P(StoreBehaviour, DeleteAllRemovesSavedKeysButNotOnesSetAfterIt) {
    KeyValueStore& store = Reopen();
    store.SetInt("old", 1);
    store.SetString("old text", "x");
    ASSERT_TRUE(store.Save());
    store.SetInt("unsaved", 2);
    // Order matters within the one save: the deletion covers "unsaved", still pending, as well as
    // the saved keys, while "new", set afterwards, has to survive it.
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("old"));
    store.SetInt("new", 3);
    ASSERT_TRUE(store.Save());

    KeyValueStore& reopened = Reopen();
    EXPECT_FALSE(reopened.HasKey("old"));
    EXPECT_FALSE(reopened.HasKey("old text"));
    EXPECT_FALSE(reopened.HasKey("unsaved"));
    EXPECT_EQ(reopened.GetInt("new"), 3);
}

TEST_P(StoreBehaviour, ChangesNotSavedAreGoneAfterReopen) {
    KeyValueStore& store = Reopen();
    store.SetInt("coins", 10);
    ASSERT_TRUE(store.Save());
    store.SetInt("coins", 20);
    store.SetInt("level", 2);
    store.DeleteKey("coins");
    store.DeleteAll();

    // No Save comes before this, so closing the store must drop the pending changes, the DeleteAll
    // included, and not write them on the way out.
    KeyValueStore& reopened = Reopen();
    EXPECT_EQ(reopened.GetInt("coins"), 10);
    EXPECT_FALSE(reopened.HasKey("level"));
}

TEST_P(StoreBehaviour, SaveWithNothingPendingSucceedsAndKeepsValues) {
    KeyValueStore& store = Reopen();
    store.SetInt("coins", 10);
    ASSERT_TRUE(store.Save());
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(Reopen().GetInt("coins"), 10);
}

// The entries of a saved batch are used again for later changes: each save
// must still write exactly its own keys and values, whatever their lengths.
TEST_P(StoreBehaviour, SaveAfterSaveWritesEachRoundsOwnChanges) {
    const std::string keys[] = {"a", "coins", "a key longer than any small-string buffer keeps in place", "b",
                                "SlotRubycoinLevel12"};
    std::map<std::string, std::int32_t> expected;
    KeyValueStore* opened = &Reopen();
    for (int round = 0; round < 12; ++round) {
        // Halfway, the rounds go on in a store that opened with keys.
        if (round == 6) opened = &Reopen();
        KeyValueStore& store = *opened;
        // Two to four keys a round, in a different order and mix each time.
        for (int i = 0; i < 2 + round % 3; ++i) {
            // Indexes step by 2 modulo 5, so the at most four keys of a round are distinct. Round
            // 1 takes 3, 0 and 2 ("b", "a" and the long key); round 2 takes 1, 3, 0 and 2.
            const std::string& key = keys[static_cast<std::size_t>(round * 3 + i * 2) % std::size(keys)];
            // Round 2 with i = 2 is the first deletion: it removes "a", which round 1 had saved as
            // 11. The values, round * 10 + i, never repeat, so an entry left over from another
            // round cannot pass for the right one.
            if ((round + i) % 5 == 4) {
                store.DeleteKey(key);
                expected.erase(key);
            } else {
                store.SetInt(key, round * 10 + i);
                expected[key] = round * 10 + i;
            }
        }
        ASSERT_TRUE(store.Save());
    }
    KeyValueStore& reopened = Reopen();
    for (const std::string& key : keys) {
        const auto found = expected.find(key);
        // Presence is compared both ways, so a deleted key that came back fails as surely as a
        // lost one.
        ASSERT_EQ(reopened.HasKey(key), found != expected.end()) << key;
        if (found != expected.end()) {
            EXPECT_EQ(reopened.GetInt(key), found->second) << key;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, StoreBehaviour, testing::Values(Backend::Memory, Backend::Sqlite),
                         [](const testing::TestParamInfo<Backend>& info) {
                             return info.param == Backend::Memory ? "Memory" : "Sqlite";
                         });

// Refuses the commits it is told to, keeping what it got before.
class RefusingBackend final : public StoreBackend {
public:
    explicit RefusingBackend(std::shared_ptr<StoreSnapshot> storage, std::shared_ptr<bool> refuse)
        : _kept(std::move(storage)), _refuse(std::move(refuse)) {}
    StoreSnapshot LoadAll() override { return _kept.LoadAll(); }
    bool Commit(const StoreBatch& batch, const StoreSnapshot& everything) override {
        // A refused commit never reaches _kept, so the storage stays exactly as the last accepted
        // commit left it.
        return !*_refuse && _kept.Commit(batch, everything);
    }
    SaveFault fault() const override { return *_refuse ? SaveFault::Full : SaveFault::None; }

private:
    MemoryBackend _kept;
    // Shared with the test, which can still flip it after the backend has been moved into the
    // store.
    std::shared_ptr<bool> _refuse;
};

TEST(StoreSaveFailure, ChangesOfAFailedSaveAreWrittenByTheNextSave) {
    auto storage = std::make_shared<StoreSnapshot>();
    auto refuse = std::make_shared<bool>(false);
    KeyValueStore store(std::make_unique<RefusingBackend>(storage, refuse));
    store.SetInt("gone", 1);
    ASSERT_TRUE(store.Save());

    *refuse = true;
    store.SetInt("coins", 5);
    store.DeleteAll();
    store.SetInt("level", 3);
    // The refused save has to keep its changes pending in their order: everything deleted, then
    // "level" set. The next Save gets no new changes, so what it writes can come only from here.
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(store.GetInt("level"), 3);  // still readable in this run
    EXPECT_FALSE(store.HasKey("gone"));

    *refuse = false;
    EXPECT_TRUE(store.Save());
    // A second backend over the same storage shows what was really committed, apart from what the
    // first store remembers.
    KeyValueStore reopened(std::make_unique<MemoryBackend>(storage));
    EXPECT_EQ(reopened.GetInt("level"), 3);
    EXPECT_FALSE(reopened.HasKey("gone"));
    EXPECT_FALSE(reopened.HasKey("coins"));
}

}  // namespace
