#pragma once
// One thing the player can buy (upgrades.json): its stored level's key, its
// shop label and icon, its maximum level and its price rule. Prices come
// from the stored level: a cost list when useCostList is set, else the
// formula
//     cost + extra - costDecrease, with
//     extra = L x beginnerCostIncrease                     while L < beginnerLevel
//           = beginnerLevel x beginnerCostIncrease
//             + (L - beginnerLevel) x costIncrease          from then on,
// worked out in 64 bits and held within 0 .. 2^31 - 1, so no stored level or
// discount can make a price negative or wrap it.
//
// The record is shared: costDecrease is overwritten at run time with the
// shop button's stored discount, and every reader sees that value.
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "core/PersistenceKeys.h"
#include "platform/data/Data.h"

struct UpgradeData {
    KeyForInt upgradeKey = KeyForInt::AddCoinLevel;  // the stored level; also names the upgrade
    std::string upgradeName;                         // shown on the shop button
    std::int32_t maxLevel = 0;                       // the level that completes it; negative: none
    std::int32_t cost = 0;                           // price at level 0, before the discount
    std::int32_t costIncrease = 0;                   // per level after the beginner levels
    std::string upgradeIcon;                         // the renderer's sprite name
    std::int32_t beginnerLevel = 0;                  // levels priced with beginnerCostIncrease
    std::int32_t beginnerCostIncrease = 0;
    std::int32_t costDecrease = 0;                   // discount off the formula price
    bool useCostList = false;
    std::vector<std::int32_t> costList;              // price by level; the list price takes no discount

    // The formula price at the stored level; the cost list plays no part.
    std::int32_t GetCost() const;
    // What the upgrade costs now: the cost list's entry for the stored level
    // when useCostList is set (its last entry past its end), else GetCost().
    // An empty cost list is a data fault: it is logged and the price is the
    // largest one, so the upgrade cannot be bought.
    std::int32_t GetPrice() const;
};

// The stored level of an upgrade, held within 0 .. 2^31 - 2 so that one
// more level still fits: the store is outside input.
std::int32_t StoredUpgradeLevel(KeyForInt upgradeKey);

inline const FieldList<UpgradeData>& FieldsOf(TypeTag<UpgradeData>) {
    constexpr double largest = std::numeric_limits<std::int32_t>::max();
    static const FieldList<UpgradeData> fields{
        Required("upgradeKey", &UpgradeData::upgradeKey, Declares{"upgrades"}),
        Required("upgradeName", &UpgradeData::upgradeName),
        Required("maxLevel", &UpgradeData::maxLevel),
        Required("cost", &UpgradeData::cost, InRange{0, largest}),
        Required("costIncrease", &UpgradeData::costIncrease, InRange{0, largest}),
        Required("upgradeIcon", &UpgradeData::upgradeIcon),
        Required("beginnerLevel", &UpgradeData::beginnerLevel, InRange{0, largest}),
        Required("beginnerCostIncrease", &UpgradeData::beginnerCostIncrease, InRange{0, largest}),
        Required("costDecrease", &UpgradeData::costDecrease, InRange{0, largest}),
        Required("useCostList", &UpgradeData::useCostList),
        Required("costList", &UpgradeData::costList, InRange{0, largest}),
    };
    return fields;
}

// The upgrades of upgrades.json; each upgradeKey may appear once.
struct UpgradeLibrary {
    std::vector<UpgradeData> upgrades;
};

inline const FieldList<UpgradeLibrary>& FieldsOf(TypeTag<UpgradeLibrary>) {
    static const FieldList<UpgradeLibrary> fields{
        Required("upgrades", &UpgradeLibrary::upgrades),
    };
    return fields;
}
