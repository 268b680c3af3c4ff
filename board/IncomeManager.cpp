/*
 * Keeps one number, _incomeFieldIndex, which is both the count of fields switched on and the list
 * index of the next one. Start-up sets it from the stored level, and each raise of the upgrade
 * hook moves it on by one.
 */
#include "board/IncomeManager.h"

#include <algorithm>

#include "board/IncomeField.h"
#include "core/Persistence.h"
#include "core/UpgradeEvents.h"
#include "platform/scene/Object.h"

// With 5 fields, level 7 gives 5 and level -2 gives 0, so the result is a valid loop bound.
std::int32_t IncomeManager::FieldCountForLevel(std::int32_t incomeLevel) const {
    return std::clamp(incomeLevel, 0, static_cast<std::int32_t>(incomeFields.size()));
}

void IncomeManager::OnBeforeFirstFrame() {
    _incomeSubscription = UpgradeEvents::UpgradedIncome.Subscribe([this] { AddIncomeField(); });
    // A stored level above the number of fields switches every field on, no more.
    _incomeFieldIndex = FieldCountForLevel(Persistence::GetInt(KeyForInt::IncomeUpgrade));
    for (std::int32_t i = 0; i < _incomeFieldIndex; ++i) incomeFields[static_cast<std::size_t>(i)]->object().SetActive(true);
}

void IncomeManager::AddIncomeField() {
    // Once all fields are on, further upgrades change nothing here.
    if (_incomeFieldIndex >= static_cast<std::int32_t>(incomeFields.size())) return;
    incomeFields[static_cast<std::size_t>(_incomeFieldIndex)]->object().SetActive(true);
    ++_incomeFieldIndex;
}
