/*
 * Exercises the typed reads, writes and resets of Persistence against an in-memory store. Each
 * test gets a new engine whose backend shares the `saved` snapshot, so there are two views:
 * `store` shows what can be read now, `saved` what a save has written out. The Persistence calls
 * take no store argument and reach the one owned by the fixture's engine.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/Persistence.h"
#include "platform/backends/headless/HeadlessEngine.h"
#include "platform/store/MemoryBackend.h"

namespace {

struct StoreFixture : ::testing::Test {
    // Shared with the backend, so a test can look at saved data without going through the store.
    // It must be declared before `headless`, whose initializer uses it.
    std::shared_ptr<StoreSnapshot> saved = std::make_shared<StoreSnapshot>();
    HeadlessEngine headless{std::make_unique<KeyValueStore>(std::make_unique<MemoryBackend>(saved))};
    // Refers into the engine above, so it has to come after `headless` and is valid as long as the
    // fixture.
    KeyValueStore& store = headless.engine().store();
};

}  // namespace

TEST_F(StoreFixture, EveryTypedKeyIsItsPrefixAndItsNameExactly) {
    // The stored names are data: a change here loses players' progress.
    const std::pair<KeyForInt, const char*> ints[] = {
        {KeyForInt::HighestLevelReached, "KEY_INT_HighestLevelReached"},
        {KeyForInt::LongestStreak, "KEY_INT_LongestStreak"},
        {KeyForInt::CoinCount, "KEY_INT_CoinCount"},
        {KeyForInt::AdminSpecifiedLevel, "KEY_INT_AdminSpecifiedLevel"},
        {KeyForInt::SpeedUpgrade, "KEY_INT_SpeedUpgrade"},
        {KeyForInt::IncomeUpgrade, "KEY_INT_IncomeUpgrade"},
        {KeyForInt::ShieldUpgrade, "KEY_INT_ShieldUpgrade"},
        {KeyForInt::AddCoinLevel, "KEY_INT_AddCoinLevel"},
        {KeyForInt::MergeCoinsLevel, "KEY_INT_MergeCoinsLevel"},
        {KeyForInt::DiscoveryLevel, "KEY_INT_DiscoveryLevel"},
    };
    // The ten int keys get 11 to 20, so a value left over from the previous key cannot pass.
    int value = 11;
    for (const auto& [key, stored] : ints) {
        Persistence::SetInt(key, value);
        // Read through the raw store by literal name: a round trip through Persistence would pass
        // with any consistent key. The default -1 shows up an absent key.
        EXPECT_EQ(store.GetInt(stored, -1), value) << stored;
        ++value;
    }
    const std::pair<KeyForBool, const char*> bools[] = {
        {KeyForBool::LoadAdminSpecifiedLevel, "KEY_BOOL_LoadAdminSpecifiedLevel"},
        {KeyForBool::KeepLoadingAdminSpecifiedLevel, "KEY_BOOL_KeepLoadingAdminSpecifiedLevel"},
        {KeyForBool::HasCompletedInputTutorial, "KEY_BOOL_HasCompletedInputTutorial"},
        {KeyForBool::DisableRewardedAds, "KEY_BOOL_DisableRewardedAds"},
    };
    for (const auto& [key, stored] : bools) {
        Persistence::SetBool(key, true);
        // Bools are kept as integers, with true stored as 1.
        EXPECT_EQ(store.GetInt(stored, -1), 1) << stored;
    }
    Persistence::SetString(KeyForString::SkinID, "gold");
    EXPECT_EQ(store.GetString("KEY_STRING_SkinID"), "gold");
    // Ten ints, four bools and one string make 15. Two keys sharing a stored name would give
    // fewer, a stray extra write more.
    EXPECT_EQ(saved->size(), 15u) << "every typed write is saved, under these keys only";
}

TEST_F(StoreFixture, AFreshInstallationReadsZeroFalseAndEmptyText) {
    // Goes through the names table, so a key listed there later is covered without a change here.
    for (const EnumName<KeyForInt>& key : EnumNamesOf(TypeTag<KeyForInt>{}))
        EXPECT_EQ(Persistence::GetInt(key.value), 0) << key.name;
    for (const EnumName<KeyForBool>& key : EnumNamesOf(TypeTag<KeyForBool>{}))
        EXPECT_FALSE(Persistence::GetBool(key.value)) << key.name;
    EXPECT_EQ(Persistence::GetString(KeyForString::SkinID), "");
}

TEST_F(StoreFixture, AnyNonZeroIntegerReadsAsTrue) {
    // Written raw because SetBool takes a bool and could not pass on a 5.
    store.SetInt("KEY_BOOL_DisableRewardedAds", 5);
    EXPECT_TRUE(Persistence::GetBool(KeyForBool::DisableRewardedAds));
    Persistence::ResetBool(KeyForBool::DisableRewardedAds);
    EXPECT_EQ(store.GetInt("KEY_BOOL_DisableRewardedAds", -1), 0);
}

TEST_F(StoreFixture, TypedWritesSaveAtOnceAndCarryPendingRawWritesWithThem) {
    store.SetInt("FirstTime", 1);
    EXPECT_FALSE(saved->contains("FirstTime")) << "a raw write waits for the next save";
    // The reset is itself a typed write: it stores 0 and saves, and that save takes the waiting
    // FirstTime along.
    Persistence::ResetInt(KeyForInt::CoinCount);
    EXPECT_TRUE(saved->contains("FirstTime"));
    ASSERT_TRUE(saved->contains("KEY_INT_CoinCount")) << "a reset leaves the key present with 0";
    EXPECT_EQ(std::get<std::int32_t>(saved->at("KEY_INT_CoinCount")), 0);
}

TEST_F(StoreFixture, ResetClearsEveryTypedKeyAndLeavesRawKeysAlone) {
    // Some of these names, such as AddCoinLevel, match a typed key without its prefix. A reset
    // that left the prefix off would turn their 3 into 0.
    const char* rawKeys[] = {"FirstTime", "SoundOff", "HapticOff", "CostDecreaseAddCoinLevel", "AddCoinLevel",
                             "IncomeUpgrade", "MergeCoinsLevel", "Slot1CoinCount", "Slot1coinLevel0"};
    for (const char* key : rawKeys) store.SetInt(key, 3);
    Persistence::SetInt(KeyForInt::CoinCount, 500);
    Persistence::SetInt(KeyForInt::AddCoinLevel, 4);
    Persistence::SetBool(KeyForBool::LoadAdminSpecifiedLevel, true);
    Persistence::SetString(KeyForString::SkinID, "gold");

    Persistence::Reset();

    for (const char* key : rawKeys) EXPECT_EQ(store.GetInt(key, -1), 3) << key;
    EXPECT_EQ(store.GetInt("KEY_INT_CoinCount", -1), 0);
    EXPECT_EQ(store.GetInt("KEY_INT_AddCoinLevel", -1), 0);
    EXPECT_EQ(store.GetInt("KEY_INT_DiscoveryLevel", -1), 0) << "reset writes keys never written before";
    EXPECT_EQ(store.GetInt("KEY_BOOL_LoadAdminSpecifiedLevel", -1), 0);
    // A read gives the same text for an absent key as for a reset one, so presence is asked for
    // separately.
    EXPECT_TRUE(store.HasKey("KEY_STRING_SkinID"));
    EXPECT_EQ(Persistence::GetString(KeyForString::SkinID), "");
}

TEST_F(StoreFixture, FloatsAreSavedAtOnceAndAResetLeavesZeroPresent) {
    // No float key is declared yet; a value the names table does not list goes under the bare prefix.
    const KeyForFloat key{};
    EXPECT_EQ(Persistence::GetFloat(key), 0.0f) << "absent";
    Persistence::SetFloat(key, 0.1f);
    ASSERT_TRUE(saved->contains("KEY_FLOAT_")) << "a typed write is saved at once";
    // Exact equality is intended: the value must be held as a float and come back unrounded.
    // std::get throws if another type was stored.
    EXPECT_EQ(std::get<float>(saved->at("KEY_FLOAT_")), 0.1f);
    EXPECT_EQ(Persistence::GetFloat(key), 0.1f);
    Persistence::ResetFloat(key);
    ASSERT_TRUE(saved->contains("KEY_FLOAT_"));
    EXPECT_EQ(std::get<float>(saved->at("KEY_FLOAT_")), 0.0f);
}
