#pragma once
// The coin launcher: a row of ten waiting coins. Buying a coin sends the
// front coin to the landing spot, moves the others up and adds a level-1
// coin at the back 0.1 s later, from the coin pool when one is idle there.
//
// A paid coin is never lost: with an empty row the coin is made at once, and
// the number of paid coins that have not yet landed or been lost is stored
// (in the same save as the charge), so a start after the app ended sends
// that many coins again without charge.
//
// The start step also puts `coinsPooledAtStart` idle coins in the coin pool,
// so that play takes its new coins from there instead of copying the template.
#include <cstdint>
#include <string>
#include <vector>

#include "core/Hook.h"
#include "platform/math/Math.h"
#include "platform/scene/Component.h"

class Coin;
class Transform;

class CoinManager : public Component {
public:
    static constexpr int kQueueLength = 10;

    // Scene references and designer data.
    std::string coinPrefab;              // coin template
    Transform* targetPosition = nullptr;  // the landing spot
    std::int32_t coinsPooledAtStart = 0;  // the scene's: what its slots hold plus the row

    // Sends the front coin and refills the row; the coin is counted as paid.
    void BoughtCoin();
    // A paid coin has landed or been lost.
    void CoinSettled();

    // Valid until the row changes.
    const std::vector<Coin*>& coins() const { return _coins; }
    // Paid coins not yet landed or lost, as stored.
    std::int32_t PendingPaidCoins() const;

    void DeclareRequiredReferences(RequiredReferences& references) const override;
    void OnBeforeFirstFrame() override;

private:
    void SendFrontCoin();
    void MoveCoins();
    void InstantiateNewCoin();
    void FillCoinPool();
    // A coin from the pool, or a new copy, at level 1 in the row's space.
    Coin& MakeCoin(math::Vec3 localPosition);
    void StorePendingPaidCoins(std::int32_t count);

    std::vector<Coin*> _coins;
    std::vector<math::Vec3> _coinPositions;
    HookSubscription _addCoinSubscription;
};
