#pragma once
// The five hooks a purchase raises (UpgradeManager::BoughtUpgrade). They
// live as long as the app, across scenes; subscribers keep the returned
// UpgradeSubscription so that they leave the hook when they are destroyed.
#include "shop_ui/UpgradeHook.h"

class UpgradeEvents {
public:
    static inline UpgradeHook UpgradedSpeed;
    static inline UpgradeHook UpgradedIncome;
    static inline UpgradeHook UpgradedShield;
    // Raised when a coin is paid for, before it has landed.
    static inline UpgradeHook AddCoinLevel;
    static inline UpgradeHook MergeCoinsLevel;
};
