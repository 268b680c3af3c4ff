#include "board/CoinManager.h"

#include <algorithm>

#include "board/Coin.h"
#include "core/Persistence.h"
#include "core/PoolManager.h"
#include "core/UpgradeEvents.h"
#include "platform/engine/Engine.h"
#include "platform/scene/RequiredReferences.h"
#include "platform/tween/Tween.h"

namespace {

// A stored count of paid coins is outside input; beyond this many it is taken as damaged.
constexpr std::int32_t kMostPendingPaidCoins = 100;
constexpr float kQueueSpacing = 0.5f;
constexpr float kMoveUpSeconds = 0.1f;
constexpr float kRefillDelay = 0.1f;

}  // namespace

void CoinManager::BoughtCoin() {
    StorePendingPaidCoins(PendingPaidCoins() + 1);
    SendFrontCoin();
}

void CoinManager::CoinSettled() { StorePendingPaidCoins(std::max(0, PendingPaidCoins() - 1)); }

std::int32_t CoinManager::PendingPaidCoins() const {
    return std::clamp(Persistence::GetInt(KeyForInt::PendingPaidCoins), 0, kMostPendingPaidCoins);
}

void CoinManager::DeclareRequiredReferences(RequiredReferences& references) const {
    references.Need("CoinManager.targetPosition", targetPosition);
}

void CoinManager::OnBeforeFirstFrame() {
    for (int i = 0; i < kQueueLength; ++i) {
        const math::Vec3 position{0.0f, 0.0f, -kQueueSpacing * static_cast<float>(i)};
        _coinPositions.push_back(position);
        Coin& coin = engine().templates().Copy<Coin>(coinPrefab, scene(), &transform());
        coin.transform().SetLocalPosition(position);
        coin.object().SetActive(true);
        _coins.push_back(&coin);
    }
    FillCoinPool();
    _addCoinSubscription = UpgradeEvents::AddCoinLevel.Subscribe([this] { BoughtCoin(); });
    // Coins paid for before the app last ended fly again, free.
    for (std::int32_t owed = PendingPaidCoins(); owed > 0; --owed) SendFrontCoin();
}

// With the row empty the coin is made at the front at once, as it has been
// paid for; the row did not shorten, so nothing is added for it later.
void CoinManager::SendFrontCoin() {
    const math::Vec3 landingSpot = targetPosition->position();
    if (_coins.empty()) {
        MakeCoin(_coinPositions.front()).BoughtCoin(landingSpot);
        return;
    }
    Coin* coin = _coins.front();
    _coins.erase(_coins.begin());
    coin->BoughtCoin(landingSpot);
    MoveCoins();
    engine().scheduler().Invoke(this, "InstantiateNewCoin", kRefillDelay, [this] { InstantiateNewCoin(); });
}

void CoinManager::MoveCoins() {
    for (std::size_t i = 0; i < _coins.size(); ++i) {
        tween::LocalMoveTo(_coins[i]->transform(), _coinPositions[i], kMoveUpSeconds);
    }
}

void CoinManager::InstantiateNewCoin() { _coins.push_back(&MakeCoin(_coinPositions.back())); }

void CoinManager::FillCoinPool() {
    for (std::int32_t i = 0; i < coinsPooledAtStart; ++i) {
        Coin& coin = engine().templates().Copy<Coin>(coinPrefab, scene(), &transform());
        coin.object().SetActive(false);
        PoolManager<Coin>::AddObjectToPool(coin);
    }
}

Coin& CoinManager::MakeCoin(math::Vec3 localPosition) {
    Coin* coin = PoolManager<Coin>::GetPoolObject();
    if (coin == nullptr) coin = &engine().templates().Copy<Coin>(coinPrefab, scene(), &transform());
    Transform& placement = coin->transform();
    placement.SetParent(&transform(), true);
    placement.SetLocalPosition(localPosition);
    placement.SetLocalRotation(math::Identity);
    coin->SetLevel(1);
    coin->object().SetActive(true);
    return *coin;
}

// A typed write saves at once, so the count survives the app ending in the same frame.
void CoinManager::StorePendingPaidCoins(std::int32_t count) { Persistence::SetInt(KeyForInt::PendingPaidCoins, count); }
