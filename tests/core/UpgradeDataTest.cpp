/*
 * Checks upgrade prices against the level stored in Persistence, and that the shipped prices fit
 * the first session's money. A price depends on the level stored under the upgrade's key, so tests
 * write the level first and then ask. GetCost applies the step formula; GetPrice gives the same
 * result unless useCostList sends it to the list. Each test creates a HeadlessEngine before
 * touching Persistence, which needs its store.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "core/Persistence.h"
#include "core/UpgradeData.h"
#include "platform/backends/headless/HeadlessEngine.h"
#include "scenes/GameData.h"
#include "tests/scenes/GameSession.h"

namespace {

constexpr std::int32_t kLargest = std::numeric_limits<std::int32_t>::max();

// The worked example: 10, 15, 20, 25, 45, 65 for levels 0 to 5.
UpgradeData Example() {
    // Steps up to level 3 add 5 and later ones 20, so level 5 costs 10 + 3 * 5 + 2 * 20 = 65.
    UpgradeData data;
    data.upgradeKey = KeyForInt::SpeedUpgrade;
    data.upgradeName = "Speed";
    data.cost = 10;
    data.beginnerLevel = 3;
    data.beginnerCostIncrease = 5;
    data.costIncrease = 20;
    return data;
}

// Overwrites the stored level as it goes and leaves the last one behind, so a caller needing
// another level must set it again.
std::vector<std::int32_t> PricesForLevels(const UpgradeData& data, int levels) {
    std::vector<std::int32_t> prices;
    for (int level = 0; level < levels; ++level) {
        Persistence::SetInt(data.upgradeKey, level);
        prices.push_back(data.GetPrice());
    }
    return prices;
}

}  // namespace

TEST(UpgradePrice, FollowsTheBeginnerStepsThenTheLaterSteps) {
    HeadlessEngine headless;
    struct Case {
        std::int32_t beginnerLevel;
        std::int32_t costDecrease;
        std::vector<std::int32_t> prices;  // levels 0 to 5
        const char* what;
    };
    // With a discount of 15, level 1 gives 15 - 15 = 0 and level 2 gives 20 - 15 = 5; level 0
    // would be -5 and is held at 0.
    const Case cases[] = {
        {3, 0, {10, 15, 20, 25, 45, 65}, "the worked example; at the beginner level no later step yet"},
        {0, 0, {10, 30, 50, 70, 90, 110}, "no beginner levels"},
        {3, 4, {6, 11, 16, 21, 41, 61}, "the discount comes off every level"},
        {3, 15, {0, 0, 5, 10, 30, 50}, "a discount above the price gives 0, never less"},
    };
    for (const Case& c : cases) {
        UpgradeData data = Example();
        data.beginnerLevel = c.beginnerLevel;
        data.costDecrease = c.costDecrease;
        EXPECT_EQ(PricesForLevels(data, 6), c.prices) << c.what;
    }
}

TEST(UpgradePrice, StoredLevelsAndDiscountsOutsideTheirRangeGiveAPriceWithinIt) {
    HeadlessEngine headless;
    struct Case {
        std::int32_t storedLevel;
        std::int32_t costIncrease;
        std::int32_t costDecrease;
        std::int32_t price;
        const char* what;
    };
    // The largest step at the largest level multiplies two numbers near 2^31, far beyond 32 bits,
    // so the sum must be worked out wider and capped afterwards. The last row comes to 1,000,022,
    // which shows that the cap does not cut in early.
    const Case cases[] = {
        {-5, 20, 0, 10, "a negative level is level 0"},
        {kLargest, 20, 0, kLargest, "the largest level: the price stops at the top"},
        {kLargest, kLargest, 0, kLargest, "the largest step at the largest level"},
        {4, 20, kLargest, 0, "the largest discount"},
        {1'000'000, 1, 0, 10 + 15 + (1'000'000 - 3), "a high level still prices exactly"},
    };
    for (const Case& c : cases) {
        UpgradeData data = Example();
        data.costIncrease = c.costIncrease;
        data.costDecrease = c.costDecrease;
        Persistence::SetInt(data.upgradeKey, c.storedLevel);
        EXPECT_EQ(data.GetCost(), c.price) << c.what;
    }
}

TEST(UpgradePrice, ACostListIsIndexedByTheStoredLevelAndPricesItsLastEntryPastItsEnd) {
    HeadlessEngine headless;
    UpgradeData data = Example();
    data.useCostList = true;
    data.costList = {7, 70, 700};
    data.costDecrease = 5;  // the list takes no discount
    struct Case {
        std::int32_t storedLevel;
        std::int32_t price;
    };
    // The valid indexes are 0 to 2: levels 3 and above use the last entry, 700, and -1 uses the
    // first, 7.
    for (const Case& c : {Case{0, 7}, Case{2, 700}, Case{3, 700}, Case{kLargest, 700}, Case{-1, 7}}) {
        Persistence::SetInt(data.upgradeKey, c.storedLevel);
        EXPECT_EQ(data.GetPrice(), c.price) << "stored level " << c.storedLevel;
    }
    Persistence::SetInt(data.upgradeKey, 1);
    // At level 1 the list would say 70, so the 10 can come only from the formula.
    EXPECT_EQ(data.GetCost(), 10) << "the formula (15 less the discount) never looks at the list";
}

TEST(UpgradePrice, AnEmptyCostListIsLoggedAndCannotBeBought) {
    HeadlessEngine headless;
    UpgradeData data = Example();
    data.useCostList = true;
    // An unusable list prices at the top of the range; a 0 here would give the upgrade away.
    EXPECT_EQ(data.GetPrice(), kLargest);
    EXPECT_TRUE(headless.log().Contains("upgrades: Speed prices from an empty cost list"));
}

TEST(ShippedUpgrades, LetTheFirstTimeMoneyBuyIncomeThenFiveCoinsThenAMerge) {
    // The first session: the 100 granted at the first start pays for the
    // income field, then coins (each landed coin raises the next price),
    // then the first merge once three coins share a slot.
    HeadlessEngine headless;
    GameData data;
    // Load returns an optional fault, so no value means success.
    ASSERT_FALSE(data.Load(DataFolder(ShippedDataFolder())).has_value());
    std::int32_t money = 100;
    money -= data.Upgrade(KeyForInt::IncomeUpgrade).GetPrice();
    for (int coin = 0; coin < 5; ++coin) {
        money -= data.Upgrade(KeyForInt::AddCoinLevel).GetPrice();
        // The next GetPrice reads this level, so the five coins are priced at levels 0 to 4.
        Persistence::SetInt(KeyForInt::AddCoinLevel, coin + 1);
    }
    money -= data.Upgrade(KeyForInt::MergeCoinsLevel).GetPrice();
    EXPECT_GE(money, 0);
}
