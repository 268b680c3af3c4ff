/*
 * Keeps the amount in memory and in the store together. Earning, collecting and spending all pass
 * through ChangeBy, which clamps, stores, tells the auditor and then the listeners. A reset takes
 * the same steps without the clamp.
 */
#include "core/CoinCountManager.h"

#include <algorithm>
#include <limits>

#include "core/OverrideSwitch.h"
#include "core/Persistence.h"

void CoinCountManager::SetCoinCount(std::int32_t coinCount) {
    _coinCount = coinCount;
    SaveCoinCount(_coinCount);
}

void CoinCountManager::EarnCoins(std::int32_t earnedCoinCount, MoneySource source) { ChangeBy(earnedCoinCount, source); }

void CoinCountManager::CollectCoin() { ChangeBy(1, MoneySource::Income); }

void CoinCountManager::SpendCoins(std::int32_t spentCoinCount) {
    // Widened before the sign is turned, because the lowest 32-bit value has no positive
    // counterpart in 32 bits.
    ChangeBy(-static_cast<std::int64_t>(spentCoinCount), MoneySource::Purchase);
}

// Asks the store, not _coinCount; the two agree once OnCreate has run.
bool CoinCountManager::CanAfford(std::int32_t costInCoins) const { return LoadCoinCount() >= costInCoins; }

void CoinCountManager::ResetCoinCount() {
    // Taken before SetCoinCount overwrites it, as the auditor needs the old amount.
    const std::int32_t before = _coinCount;
    SetCoinCount(0);
    if (auditor != nullptr) auditor->CoinCountChanged(MoneySource::Reset, -static_cast<std::int64_t>(before), before, 0);
    BroadcastCoinCountUpdate();
}

// Only the address is kept, so a listener must remove itself before it is destroyed.
void CoinCountManager::AddListener(ICoinCountListener& listener) { _listeners.push_back(&listener); }

void CoinCountManager::RemoveListener(ICoinCountListener& listener) {
    auto found = std::find(_listeners.begin(), _listeners.end(), &listener);
    if (found != _listeners.end()) _listeners.erase(found);
}

void CoinCountManager::BroadcastCoinCountUpdate() {
    // By index over the live list, so the walk stays defined even if a
    // listener breaks the rule and registers another.
    for (std::size_t i = 0; i < _listeners.size(); ++i) _listeners[i]->CoinCountUpdated(_coinCount);
}

void CoinCountManager::OnCreate() {
    const OverrideProfile* profile = overrideSwitch != nullptr ? overrideSwitch->ActiveProfile() : nullptr;
    // Runs before the check below, so a negative override amount also ends up as 0.
    if (profile != nullptr && profile->overrideCoinCount) SaveCoinCount(profile->overriddenCoinCount);
    // The store is outside input: an amount below zero would keep every
    // purchase out of reach, and with an empty board nothing earns it back.
    if (LoadCoinCount() < 0) SaveCoinCount(0);
    _coinCount = LoadCoinCount();
}

void CoinCountManager::ChangeBy(std::int64_t change, MoneySource source) {
    constexpr std::int64_t lowest = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t highest = std::numeric_limits<std::int32_t>::max();
    const std::int32_t before = _coinCount;
    // The sum is made in 64 bits and then clamped: 2147483640 plus 100 gives 2147483647, not a
    // negative amount.
    SetCoinCount(static_cast<std::int32_t>(std::clamp(_coinCount + change, lowest, highest)));
    // The auditor gets the change as asked for, which may exceed the real difference when the
    // clamp cut it: 100 against 7 in that example.
    if (auditor != nullptr) auditor->CoinCountChanged(source, change, before, _coinCount);
    BroadcastCoinCountUpdate();
}

std::int32_t CoinCountManager::LoadCoinCount() const { return Persistence::GetInt(KeyForInt::CoinCount); }

void CoinCountManager::SaveCoinCount(std::int32_t updatedCoinCount) const {
    Persistence::SetInt(KeyForInt::CoinCount, updatedCoinCount);
}
