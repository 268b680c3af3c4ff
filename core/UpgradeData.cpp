/*
 * Derives a price from the upgrade's stored level, read afresh on each call, so storing a new
 * level changes the next price. Both pricing rules end in AsPrice.
 */
#include "core/UpgradeData.h"

#include <algorithm>

#include "core/Persistence.h"
#include "platform/engine/Engine.h"

namespace {

constexpr std::int64_t kLargestPrice = std::numeric_limits<std::int32_t>::max();

std::int32_t AsPrice(std::int64_t price) { return static_cast<std::int32_t>(std::clamp<std::int64_t>(price, 0, kLargestPrice)); }

}  // namespace

std::int32_t StoredUpgradeLevel(KeyForInt upgradeKey) {
    return std::clamp(Persistence::GetInt(upgradeKey), 0, std::numeric_limits<std::int32_t>::max() - 1);
}

std::int32_t UpgradeData::GetCost() const {
    const std::int64_t level = StoredUpgradeLevel(upgradeKey);
    const std::int64_t beginnerLevels = std::max(beginnerLevel, 0);
    std::int64_t extra = 0;
    if (level < beginnerLevels) {
        extra = level * beginnerCostIncrease;
    } else {
        // With beginnerLevel 3, beginnerCostIncrease 10, costIncrease 50 and level 5, extra is 3 x
        // 10 + 2 x 50 = 130.
        extra = beginnerLevels * beginnerCostIncrease + (level - beginnerLevels) * costIncrease;
    }
    return AsPrice(cost + extra - costDecrease);
}

std::int32_t UpgradeData::GetPrice() const {
    if (!useCostList) return GetCost();
    if (costList.empty()) {
        Engine::Current().log().Write("upgrades: " + upgradeName + " prices from an empty cost list; it cannot be bought");
        return AsPrice(kLargestPrice);
    }
    const std::size_t last = costList.size() - 1;
    // The stored level is never negative, so the cast is exact; level 5 with three prices gives
    // index 2.
    const std::size_t index = std::min(static_cast<std::size_t>(StoredUpgradeLevel(upgradeKey)), last);
    return AsPrice(costList[index]);
}
