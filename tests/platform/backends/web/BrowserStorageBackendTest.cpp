/*
 * Checks how game values survive in a browser's text storage, using a map in its place. A test
 * plants text under the store's key or saves through one store, then opens another over the same
 * map, which stands for a page reload. The stored text is JSON with a format number and a "values"
 * object of type and value pairs. The cases follow what loading makes of that text: good values
 * return exactly, a single odd entry is dropped or clamped, damaged text is moved aside, and newer
 * text is left alone. The log is checked too, since a fault should be reported once and a good
 * load not at all.
 */
#include "platform/backends/web/BrowserStorageBackend.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/services/Log.h"
#include "platform/store/KeyValueStore.h"

namespace {

// A fixed time makes the names under which damaged text is kept predictable.
constexpr const char* kNow = "20261223-010203";

// The browser's storage as a map; it can be switched off (nothing reads or
// writes) or made to refuse writes, as a full one does.
class FakeStorage final : public TextStorage {
public:
    // The transparent comparator lets find take a string_view without building a string first.
    std::map<std::string, std::string, std::less<>> items;
    bool switchedOff = false;
    bool refuseWrites = false;

    bool IsReadable() const override { return !switchedOff; }
    std::optional<std::string> Get(std::string_view key) const override {
        const auto found = items.find(key);
        // Switched-off storage answers as if the key were absent, even when the map holds it.
        return !switchedOff && found != items.end() ? std::optional<std::string>(found->second) : std::nullopt;
    }
    bool Set(std::string_view key, std::string_view value) override {
        // A refused write leaves the old value untouched, which the tests of failed saves rely on.
        if (switchedOff || refuseWrites) return false;
        items.insert_or_assign(std::string(key), std::string(value));
        return true;
    }
    void Remove(std::string_view key) override {
        if (const auto found = items.find(key); found != items.end()) items.erase(found);
    }
};

// A page load: a store over the storage, as the game opens it.
std::unique_ptr<KeyValueStore> Open(FakeStorage& storage, Log& log) {
    // The store owns the backend, but storage and log are passed in by reference and belong to the
    // test. They must outlive the store; storage also carries the text from one Open to the next.
    return std::make_unique<KeyValueStore>(std::make_unique<BrowserStorageBackend>(storage, log, kNow));
}

// Comparing floats by value would not do: -0.0f equals 0.0f, and a NaN does not even equal itself.
std::uint32_t Bits(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

TEST(BrowserStorageBackend, SavedValuesComeBackAfterAReloadExactly) {
    FakeStorage storage;
    Log log(false);
    float nanWithPayload = 0.0f;
    // A quiet NaN with 0x1234 in its low bits. Writing it as a mere "NaN" would lose those bits.
    const std::uint32_t nanBits = 0x7fc01234u;
    std::memcpy(&nanWithPayload, &nanBits, sizeof nanWithPayload);
    {
        auto store = Open(storage, log);
        store->SetInt("money", 2147483647);
        // Written as a subtraction because 2147483648 does not fit an int, so its negative cannot
        // be written directly.
        store->SetInt("low", -2147483647 - 1);
        store->SetFloat("zero", -0.0f);
        store->SetFloat("nan", nanWithPayload);
        store->SetFloat("third", 1.0f / 3.0f);
        // A two-byte UTF-8 character, quotes, a newline, a backslash and a control character: all
        // but the first have to be escaped in JSON.
        store->SetString("name", "caf\xc3\xa9 \"quoted\"\n\\ \x01");
        store->SetString("gone", "x");
        ASSERT_TRUE(store->Save());
        // The key has already been saved once, so the deletion itself has to reach the storage
        // with the second save.
        store->DeleteKey("gone");
        ASSERT_TRUE(store->Save());
    }
    auto reloaded = Open(storage, log);
    EXPECT_EQ(reloaded->GetInt("money"), 2147483647);
    EXPECT_EQ(reloaded->GetInt("low"), -2147483647 - 1);
    // The default of 1 differs from the expected value, so a missing key cannot pass for a stored
    // zero.
    EXPECT_EQ(Bits(reloaded->GetFloat("zero", 1.0f)), Bits(-0.0f));
    EXPECT_EQ(Bits(reloaded->GetFloat("nan")), nanBits);
    EXPECT_EQ(reloaded->GetFloat("third"), 1.0f / 3.0f);
    EXPECT_EQ(reloaded->GetString("name"), "caf\xc3\xa9 \"quoted\"\n\\ \x01");
    EXPECT_FALSE(reloaded->HasKey("gone"));

    reloaded->DeleteAll();
    reloaded->SetInt("fresh", 1);
    ASSERT_TRUE(reloaded->Save());
    auto afterReset = Open(storage, log);
    EXPECT_FALSE(afterReset->HasKey("money"));
    EXPECT_EQ(afterReset->GetInt("fresh"), 1);
    EXPECT_TRUE(log.lines().empty());
}

// The store text as this version writes it, around the given entries.
std::string StoreText(const std::string& entries) { return "{\"format\":1,\"values\":{" + entries + "}}"; }

TEST(BrowserStorageBackend, DamagedTextIsKeptAsideAndTheGameStartsFresh) {
    // Some of these do not parse; the rest are valid JSON of the wrong shape. The format must be
    // an integer of at least 1, so the text "1", 1.0 and 0 all fail, and "values" must be present
    // and be an object. One bad part condemns the whole text, even where a readable "money" entry
    // is in it.
    const std::string damaged[] = {
        "{\"format\":1,\"values\":{\"money\":[\"i\",5]",  // cut short
        "not json",
        "[1,2]",
        "{\"format\":\"1\",\"values\":{}}",
        "{\"format\":1.0,\"values\":{}}",
        "{\"format\":0,\"values\":{}}",
        "{\"values\":{\"money\":[\"i\",5]}}",
        "{\"format\":1}",
        "{\"format\":1,\"values\":[],\"extra\":0}",
    };
    for (const std::string& text : damaged) {
        SCOPED_TRACE(text);
        FakeStorage storage;
        storage.items[BrowserStorageBackend::kKey] = text;
        // The first-choice name is already taken, so the text has to go under the same name with
        // "-2" and leave the earlier one as it is.
        storage.items[std::string(BrowserStorageBackend::kKey) + ".damaged-" + kNow] = "an earlier one";
        Log log(false);
        auto store = Open(storage, log);
        EXPECT_FALSE(store->HasKey("money"));
        const std::string aside = std::string(BrowserStorageBackend::kKey) + ".damaged-" + kNow + "-2";
        EXPECT_EQ(storage.Get(aside), text);
        EXPECT_EQ(storage.Get(std::string(BrowserStorageBackend::kKey) + ".damaged-" + kNow), "an earlier one");
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.Contains("damaged; kept them under " + aside));
        store->SetInt("money", 7);
        // Saving is allowed here because the damaged text is in a second place by now.
        EXPECT_TRUE(store->Save());
        EXPECT_EQ(Open(storage, log)->GetInt("money"), 7);
    }
}

TEST(BrowserStorageBackend, OneOddEntryReadsAsAbsentOrClampedAndEveryOtherIsKept) {
    struct Case {
        const char* name;
        const char* entry;                   // the stored entry of "odd"
        std::optional<std::int32_t> reads;   // nullopt: absent
    };
    // What cannot be understood reads as absent, while a whole number outside the 32-bit range is
    // moved to the nearer limit: 2147483648 becomes 2147483647. Float entries hold the 32 bits as
    // an unsigned integer, so -1 and 4294967296 (2 to the power 32) stand for no float and are not
    // clamped.
    const Case cases[] = {
        {"a bare number", "5", std::nullopt},
        {"no value", "[\"i\"]", std::nullopt},
        {"three parts", "[\"i\",1,2]", std::nullopt},
        {"an unknown type", "[\"b\",1]", std::nullopt},
        {"a type that is not text", "[1,1]", std::nullopt},
        {"a string of a number", "[\"s\",5]", std::nullopt},
        {"an int with a fraction", "[\"i\",1.5]", std::nullopt},
        {"an int as text", "[\"i\",\"5\"]", std::nullopt},
        {"float bits below zero", "[\"f\",-1]", std::nullopt},
        {"float bits beyond 32 bits", "[\"f\",4294967296]", std::nullopt},
        {"an int just above 32 bits", "[\"i\",2147483648]", 2147483647},
        {"an int just below 32 bits", "[\"i\",-2147483649]", -2147483647 - 1},
        // An unsigned 64-bit int read as signed would be -1.
        {"the largest unsigned 64-bit int", "[\"i\",18446744073709551615]", 2147483647},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeStorage storage;
        storage.items[BrowserStorageBackend::kKey] =
            StoreText(std::string("\"money\":[\"i\",5],\"name\":[\"s\",\"x\"],\"odd\":") + c.entry);
        Log log(false);
        auto store = Open(storage, log);
        EXPECT_EQ(store->GetInt("money"), 5);
        EXPECT_EQ(store->GetString("name"), "x");
        if (c.reads) {
            // The default of 99 is not an expected value in any case, so an entry taken as absent
            // would fail here.
            EXPECT_EQ(store->GetInt("odd", 99), *c.reads);
        } else {
            EXPECT_FALSE(store->HasKey("odd"));
        }
        // One report for the one odd entry, naming its key.
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.Contains("\"odd\""));
        EXPECT_EQ(storage.items.size(), 1u) << "nothing is kept aside";

        // The next save writes the entry as it was read, so the next load reports nothing.
        store->SetInt("money", 6);
        ASSERT_TRUE(store->Save());
        // A second log, because the first already holds the line from the first load.
        Log reloadLog(false);
        auto reloaded = Open(storage, reloadLog);
        EXPECT_EQ(reloaded->GetInt("money"), 6);
        EXPECT_EQ(reloaded->HasKey("odd"), c.reads.has_value());
        EXPECT_TRUE(reloadLog.lines().empty());
    }
}

TEST(BrowserStorageBackend, TextOfANewerVersionIsNeitherReadNorWrittenOver) {
    // The format number has to be judged before the rest: the second text has no "values" and
    // would otherwise count as damaged. The third format is the largest unsigned 64-bit number;
    // read as signed it would be -1 and look damaged too.
    const std::string newer[] = {
        "{\"format\":2,\"values\":{\"money\":[\"i\",5]}}",
        "{\"format\":2,\"progress\":\"a shape this version does not know\"}",
        "{\"format\":18446744073709551615}",
    };
    for (const std::string& text : newer) {
        SCOPED_TRACE(text);
        FakeStorage storage;
        storage.items[BrowserStorageBackend::kKey] = text;
        Log log(false);
        // Built by hand instead of through Open, because the question is put to the backend before
        // the store takes it over.
        auto backend = std::make_unique<BrowserStorageBackend>(storage, log, kNow);
        EXPECT_TRUE(backend->writtenByNewerVersion());
        KeyValueStore store(std::move(backend));
        EXPECT_FALSE(store.HasKey("money"));
        store.SetInt("money", 7);
        // The save fails although the storage accepts writes: overwriting would destroy progress
        // that a newer version can still read.
        EXPECT_FALSE(store.Save());
        EXPECT_EQ(store.saveFault(), SaveFault::Other);
        EXPECT_EQ(storage.items.size(), 1u) << "nothing is kept aside";
        EXPECT_EQ(storage.items.at(BrowserStorageBackend::kKey), text);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.Contains("newer version"));
    }
}

// The counterpart of the test above, with an empty but valid set of values.
TEST(BrowserStorageBackend, TextOfThisVersionIsNotTakenForANewerOne) {
    FakeStorage storage;
    storage.items[BrowserStorageBackend::kKey] = StoreText("");
    Log log(false);
    EXPECT_FALSE(BrowserStorageBackend(storage, log, kNow).writtenByNewerVersion());
}

TEST(BrowserStorageBackend, DamagedTextThatCannotBeKeptAsideIsNeverOverwritten) {
    FakeStorage storage;
    storage.items[BrowserStorageBackend::kKey] = "not json";
    storage.refuseWrites = true;
    Log log(false);
    auto store = Open(storage, log);
    // The storage accepts writes again, so the save below fails because of what happened at load:
    // the only copy of the damaged text is still under the main key.
    storage.refuseWrites = false;
    store->SetInt("money", 7);
    EXPECT_FALSE(store->Save());
    EXPECT_EQ(store->saveFault(), SaveFault::Full);
    EXPECT_EQ(storage.items.at(BrowserStorageBackend::kKey), "not json");
    EXPECT_TRUE(log.Contains("cannot be kept aside"));
}

TEST(BrowserStorageBackend, AFullStorageStillGivesBackTheProgressAndSaysSavesAreRefused) {
    FakeStorage storage;
    storage.items[BrowserStorageBackend::kKey] = StoreText("\"money\":[\"i\",50],\"level\":[\"i\",1]");
    storage.refuseWrites = true;
    Log log(false);
    auto store = Open(storage, log);
    EXPECT_EQ(store->GetInt("money"), 50);
    EXPECT_EQ(store->GetInt("level"), 1);
    // Loading good text writes nothing, so a full storage goes unnoticed until the first save.
    EXPECT_EQ(store->saveFault(), SaveFault::None) << "not yet: nothing was refused";
    EXPECT_TRUE(log.lines().empty());

    store->SetInt("money", 45);
    EXPECT_FALSE(store->Save());
    EXPECT_EQ(store->saveFault(), SaveFault::Full);
    EXPECT_EQ(SaveFaultNotice(store->saveFault()), "Progress can't be saved: disk full");
    EXPECT_EQ(storage.items.at(BrowserStorageBackend::kKey), StoreText("\"money\":[\"i\",50],\"level\":[\"i\",1]"));
}

TEST(BrowserStorageBackend, ARefusedSaveKeepsTheOldValuesAndIsTriedAgain) {
    FakeStorage storage;
    Log log(false);
    auto store = Open(storage, log);
    store->SetInt("money", 1);
    ASSERT_TRUE(store->Save());
    const std::string before = storage.items.at(BrowserStorageBackend::kKey);

    storage.refuseWrites = true;
    store->SetInt("money", 2);
    EXPECT_FALSE(store->Save());
    // Repeated on purpose: the second failure must not add another log line.
    EXPECT_FALSE(store->Save());
    EXPECT_EQ(store->saveFault(), SaveFault::Full);
    EXPECT_EQ(storage.items.at(BrowserStorageBackend::kKey), before);
    EXPECT_EQ(log.lines().size(), 1u);  // reported once, not per save

    storage.refuseWrites = false;
    // No value is set between the refusal and this call, so the store must still regard the value
    // 2 as unsaved.
    EXPECT_TRUE(store->Save());
    EXPECT_EQ(store->saveFault(), SaveFault::None);
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_TRUE(log.Contains("saves the values again"));
    store->SetInt("money", 3);
    EXPECT_TRUE(store->Save());
    // An ordinary save after the recovery is silent; the log holds one line for the refusal and
    // one for the recovery.
    EXPECT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(Open(storage, log)->GetInt("money"), 3);
}

TEST(BrowserStorageBackend, StorageSwitchedOffLeavesValuesInMemoryOnly) {
    FakeStorage storage;
    storage.switchedOff = true;
    Log log(false);
    auto store = Open(storage, log);
    // Known as soon as the store is opened, unlike a full storage, which shows only when a save is
    // refused.
    EXPECT_EQ(store->saveFault(), SaveFault::Other);
    store->SetInt("money", 3);
    EXPECT_EQ(store->GetInt("money"), 3);
    EXPECT_FALSE(store->Save());
    EXPECT_TRUE(storage.items.empty());
    EXPECT_TRUE(log.Contains("switched off"));
}

}  // namespace
