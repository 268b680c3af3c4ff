#pragma once
// The five hooks a purchase raises (UpgradeManager::BoughtUpgrade). They
// live as long as the app, across scenes; subscribers keep the returned
// HookSubscription so that they leave the hook when they are destroyed.
#include "core/Hook.h"

class UpgradeEvents {
public:
    static inline Hook<> UpgradedSpeed;
    static inline Hook<> UpgradedIncome;
    static inline Hook<> UpgradedShield;
    // Raised when a coin is paid for, before it has landed.
    static inline Hook<> AddCoinLevel;
    static inline Hook<> MergeCoinsLevel;
};
