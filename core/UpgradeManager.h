#pragma once
// Raises upgrade levels and announces purchases through UpgradeEvents. The
// stored level is the authority (other readers go to the store); this keeps
// a copy of each of the five levels, loaded before the first frame and
// rewritten by every purchase.
#include <array>
#include <cstdint>

#include "core/Hook.h"
#include "core/PersistenceKeys.h"
#include "platform/scene/Component.h"

class UpgradeManager : public Component {
public:
    std::int32_t SpeedUpgrade() const { return _speedUpgrade; }
    std::int32_t IncomeUpgrade() const { return _incomeUpgrade; }
    std::int32_t ShieldUpgrade() const { return _shieldUpgrade; }
    std::int32_t AddCoinLevel() const { return _addCoinLevel; }
    std::int32_t MergeCoinsLevel() const { return _mergeCoinsLevel; }

    // Stores the upgrade's level, one higher when `increaseLevel` is set
    // (a durable write), then raises the upgrade's hook. The add-coin hook
    // is raised only for a payment (increaseLevel false), not when a landed
    // coin raises the level. A key that is no upgrade is stored and raises nothing.
    void BoughtUpgrade(KeyForInt upgradeKey, bool increaseLevel);

    void OnBeforeFirstFrame() override;

private:
    // Listens on every hook; a purchase needs nothing more from here.
    void UpgradeSuccess() {}

    std::int32_t _speedUpgrade = 0;
    std::int32_t _incomeUpgrade = 0;
    std::int32_t _shieldUpgrade = 0;
    std::int32_t _addCoinLevel = 0;
    std::int32_t _mergeCoinsLevel = 0;
    std::array<HookSubscription, 5> _subscriptions;
};
