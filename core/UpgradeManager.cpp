/*
 * Turns a purchase into a stored level, a cached level and a raised hook. BoughtUpgrade starts
 * from the stored level, not the cached one, writes the result back, then updates the matching
 * field. OnBeforeFirstFrame fills the five fields from the same store and then subscribes to the
 * hooks.
 */
#include "core/UpgradeManager.h"

#include "core/Persistence.h"
#include "core/UpgradeData.h"
#include "core/UpgradeEvents.h"

void UpgradeManager::BoughtUpgrade(KeyForInt upgradeKey, bool increaseLevel) {
    const std::int32_t level = StoredUpgradeLevel(upgradeKey) + (increaseLevel ? 1 : 0);
    // Store and field are both written before the hook is raised, so a subscriber reading either
    // one sees the new level. With 3 stored, increaseLevel true writes 4 and false writes 3 again.
    Persistence::SetInt(upgradeKey, level);
    switch (upgradeKey) {
        case KeyForInt::SpeedUpgrade:
            _speedUpgrade = level;
            UpgradeEvents::UpgradedSpeed.Raise();
            break;
        case KeyForInt::IncomeUpgrade:
            _incomeUpgrade = level;
            UpgradeEvents::UpgradedIncome.Raise();
            break;
        case KeyForInt::ShieldUpgrade:
            _shieldUpgrade = level;
            UpgradeEvents::UpgradedShield.Raise();
            break;
        case KeyForInt::AddCoinLevel:
            _addCoinLevel = level;
            if (!increaseLevel) UpgradeEvents::AddCoinLevel.Raise();
            break;
        case KeyForInt::MergeCoinsLevel:
            _mergeCoinsLevel = level;
            UpgradeEvents::MergeCoinsLevel.Raise();
            break;
        default:
            break;
    }
}

void UpgradeManager::OnBeforeFirstFrame() {
    _speedUpgrade = StoredUpgradeLevel(KeyForInt::SpeedUpgrade);
    _incomeUpgrade = StoredUpgradeLevel(KeyForInt::IncomeUpgrade);
    _shieldUpgrade = StoredUpgradeLevel(KeyForInt::ShieldUpgrade);
    _addCoinLevel = StoredUpgradeLevel(KeyForInt::AddCoinLevel);
    _mergeCoinsLevel = StoredUpgradeLevel(KeyForInt::MergeCoinsLevel);
    Hook<>* hooks[] = {&UpgradeEvents::UpgradedSpeed, &UpgradeEvents::UpgradedIncome,
                       &UpgradeEvents::UpgradedShield, &UpgradeEvents::AddCoinLevel,
                       &UpgradeEvents::MergeCoinsLevel};
    // _subscriptions bounds the loop, so hooks needs an entry for each of its slots.
    for (std::size_t i = 0; i < _subscriptions.size(); ++i)
        _subscriptions[i] = hooks[i]->Subscribe([this] { UpgradeSuccess(); });
}
