/*
 * Tests a key-value store whose values live as one JSON text under a single key of the browser's
 * storage. A map stands in for that storage, and opening a second store over the same map plays
 * the part of a page reload. The tests cover exact round trips, damaged text that is moved to
 * another key, writes that are refused, and storage that is switched off. The main rule they guard
 * is that a text which can neither be read nor copied aside is not overwritten.
 */
#include "platform/backends/web/BrowserStorageBackend.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>

#include "platform/services/Log.h"
#include "platform/store/KeyValueStore.h"

namespace {

// Fixed, because the keys of texts kept aside contain it and the tests spell those keys out.
constexpr const char* kNow = "20261223-010203";

// The browser's storage as a map; it can be switched off or made to refuse writes.
class FakeStorage final : public TextStorage {
public:
    // The transparent comparison lets find take a string_view without building a string first.
    std::map<std::string, std::string, std::less<>> items;
    bool available = true;
    bool refuseWrites = false;

    bool IsAvailable() const override { return available; }
    std::optional<std::string> Get(std::string_view key) const override {
        const auto found = items.find(key);
        return found != items.end() ? std::optional<std::string>(found->second) : std::nullopt;
    }
    bool Set(std::string_view key, std::string_view value) override {
        // A refused write leaves the old value in place, which the tests on failed saves rely on.
        if (refuseWrites) return false;
        items.insert_or_assign(std::string(key), std::string(value));
        return true;
    }
    void Remove(std::string_view key) override {
        if (const auto found = items.find(key); found != items.end()) items.erase(found);
    }
};

// A page load: a store over the storage, as the game opens it.
std::unique_ptr<KeyValueStore> Open(FakeStorage& storage, Log& log) {
    // The store owns its backend, while storage and log are only borrowed and have to outlive it.
    return std::make_unique<KeyValueStore>(std::make_unique<BrowserStorageBackend>(storage, log, kNow));
}

// Compares floats by their bits, since NaN is unequal even to itself and -0.0 equals 0.0.
std::uint32_t Bits(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

TEST(BrowserStorageBackend, SavedValuesComeBackAfterAReloadExactly) {
    FakeStorage storage;
    Log log(false);
    float nanWithPayload = 0.0f;
    const std::uint32_t nanBits = 0x7fc01234u;
    std::memcpy(&nanWithPayload, &nanBits, sizeof nanWithPayload);
    {
        auto store = Open(storage, log);
        store->SetInt("money", 2147483647);
        // Written as a subtraction because 2147483648 does not fit an int, even with a minus in
        // front.
        store->SetInt("low", -2147483647 - 1);
        store->SetFloat("zero", -0.0f);
        store->SetFloat("nan", nanWithPayload);
        store->SetFloat("third", 1.0f / 3.0f);
        // UTF-8 bytes, quotes, a line break, a backslash and a control character: what a JSON
        // writer has to escape or pass through unchanged.
        store->SetString("name", "caf\xc3\xa9 \"quoted\"\n\\ \x01");
        store->SetString("gone", "x");
        ASSERT_TRUE(store->Save());
        // The key is already in the stored text, so the second save has to drop it there and not
        // just leave it unwritten.
        store->DeleteKey("gone");
        ASSERT_TRUE(store->Save());
    }
    auto reloaded = Open(storage, log);
    EXPECT_EQ(reloaded->GetInt("money"), 2147483647);
    EXPECT_EQ(reloaded->GetInt("low"), -2147483647 - 1);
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
    // Ordinary loading, saving and resetting log nothing, and neither does the first start with
    // empty storage.
    EXPECT_TRUE(log.lines().empty());
}

TEST(BrowserStorageBackend, DamagedTextIsKeptAsideAndTheGameStartsFresh) {
    // One bad entry condemns the whole text, even when the rest parses: a wrong format number,
    // type, range or shape is treated like broken JSON.
    const char* damaged[] = {
        "{\"format\":1,\"values\":{\"money\":[\"i\",5]",          // cut short
        "not json",
        "[1,2]",
        "{\"format\":2,\"values\":{}}",                           // a format we do not know
        "{\"format\":\"1\",\"values\":{}}",
        "{\"format\":1,\"values\":{\"money\":[\"i\",2147483648]}}",  // beyond 32 bits
        "{\"format\":1,\"values\":{\"money\":[\"f\",-1]}}",
        "{\"format\":1,\"values\":{\"money\":[\"s\",5]}}",
        "{\"format\":1,\"values\":{\"money\":[\"i\"]}}",
        "{\"format\":1,\"values\":{\"money\":5}}",
        "{\"format\":1,\"values\":[],\"extra\":0}",
    };
    for (const char* text : damaged) {
        SCOPED_TRACE(text);
        FakeStorage storage;
        storage.items[BrowserStorageBackend::kKey] = text;
        // The first name is taken, so the new text has to go under the same name with "-2" and
        // leave this one alone.
        storage.items[std::string(BrowserStorageBackend::kKey) + ".damaged-" + kNow] = "an earlier one";
        Log log(false);
        auto store = Open(storage, log);
        EXPECT_FALSE(store->HasKey("money"));
        const std::string aside = std::string(BrowserStorageBackend::kKey) + ".damaged-" + kNow + "-2";
        EXPECT_EQ(storage.Get(aside), text);
        EXPECT_EQ(storage.Get(std::string(BrowserStorageBackend::kKey) + ".damaged-" + kNow), "an earlier one");
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.Contains("damaged; kept them under " + aside));
        // Once the damaged text is copied aside, its key may be written again and the store works
        // as usual.
        store->SetInt("money", 7);
        EXPECT_TRUE(store->Save());
        EXPECT_EQ(Open(storage, log)->GetInt("money"), 7);
    }
}

TEST(BrowserStorageBackend, DamagedTextThatCannotBeKeptAsideIsNeverOverwritten) {
    FakeStorage storage;
    storage.items[BrowserStorageBackend::kKey] = "not json";
    storage.refuseWrites = true;
    Log log(false);
    auto store = Open(storage, log);
    // Writes work again, yet the store goes on refusing to save: the copy failed when it was
    // opened, and the text under the key is the only one there is.
    storage.refuseWrites = false;
    store->SetInt("money", 7);
    EXPECT_FALSE(store->Save());
    EXPECT_EQ(storage.items.at(BrowserStorageBackend::kKey), "not json");
    EXPECT_TRUE(log.Contains("cannot be kept aside"));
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
    // Failing twice shows that the first failure did not mark the change as saved.
    EXPECT_FALSE(store->Save());
    EXPECT_EQ(storage.items.at(BrowserStorageBackend::kKey), before);
    EXPECT_EQ(log.lines().size(), 1u);  // reported once

    storage.refuseWrites = false;
    // Nothing is set again before this call, so the 2 that gets stored is the value still waiting
    // from the refused saves.
    EXPECT_TRUE(store->Save());
    EXPECT_EQ(Open(storage, log)->GetInt("money"), 2);
}

TEST(BrowserStorageBackend, StorageSwitchedOffLeavesValuesInMemoryOnly) {
    FakeStorage storage;
    storage.available = false;
    Log log(false);
    auto store = Open(storage, log);
    store->SetInt("money", 3);
    EXPECT_EQ(store->GetInt("money"), 3);
    EXPECT_FALSE(store->Save());
    EXPECT_TRUE(storage.items.empty());
    EXPECT_TRUE(log.Contains("switched off"));
}

}  // namespace
