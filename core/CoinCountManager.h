#pragma once
// The player's wallet: one amount of money, kept equal to the stored
// "KEY_INT_CoinCount" from its creation step on, and announced to its
// listeners. It refuses no spend (callers test CanAfford first); earnings
// and spends stop at the ends of the 32-bit range instead of wrapping.
//
// Every changing operation runs in the same order: update the amount, store
// it (a durable write), announce it.
#include <cstdint>
#include <vector>

#include "core/ICoinCountAuditor.h"
#include "core/ICoinCountListener.h"
#include "core/MoneySource.h"
#include "platform/scene/Component.h"

struct OverrideSwitch;

class CoinCountManager : public Component {
public:
    const OverrideSwitch* overrideSwitch = nullptr;  // scene data; its profile may force the starting amount
    ICoinCountAuditor* auditor = nullptr;             // told of every announced change, when set

    std::int32_t coinCount() const { return _coinCount; }
    // Sets and stores the amount without announcing it.
    void SetCoinCount(std::int32_t coinCount);

    void EarnCoins(std::int32_t earnedCoinCount, MoneySource source = MoneySource::Income);
    void CollectCoin();
    // May take the amount below zero.
    void SpendCoins(std::int32_t spentCoinCount);
    // The stored amount is at least the cost.
    bool CanAfford(std::int32_t costInCoins) const;
    void ResetCoinCount();

    // Listeners are called in order of registration; one registered twice
    // is called twice. Neither call is allowed from inside an announcement.
    void AddListener(ICoinCountListener& listener);
    // Removes the first registration, if there is one.
    void RemoveListener(ICoinCountListener& listener);
    void BroadcastCoinCountUpdate();

    // Stores the override profile's amount when it forces one, then loads
    // the stored amount, storing 0 in place of an amount below zero.
    // Announces nothing: listeners read coinCount.
    void OnCreate() override;

private:
    // Adds `change` to the amount, held within the 32-bit range; stores,
    // tells the auditor and announces.
    void ChangeBy(std::int64_t change, MoneySource source);
    std::int32_t LoadCoinCount() const;
    void SaveCoinCount(std::int32_t updatedCoinCount) const;

    std::int32_t _coinCount = 0;
    std::vector<ICoinCountListener*> _listeners;
};
