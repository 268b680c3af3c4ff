/*
 * Keeps the tallies of a run. Purchases are counted by hooks from construction on, while landed
 * and lost coins are worked out on demand from the stored add-coin level and the coins still
 * pending. Begin records where both stood at the start, so a saved game's earlier coins do not
 * count as landed in this run.
 */
#include "apps/coinboard-sim/SimStats.h"

#include <algorithm>

#include <fmt/format.h>

#include "board/BoardManager.h"
#include "board/Coin.h"
#include "board/CoinManager.h"
#include "board/EntryPoint.h"
#include "core/CoinCountManager.h"
#include "core/GameDirector.h"
#include "core/Persistence.h"
#include "core/UpgradeEvents.h"
#include "scenes/GameSceneParts.h"

namespace {

// Returns 0 for an empty board.
std::int32_t HighestCoinLevel(const BoardManager& board) {
    std::int32_t highest = 0;
    for (const EntryPoint* slot : board.entryPoints)
        for (const Coin* coin : slot->coins()) highest = std::max(highest, coin->CoinLevel());
    return highest;
}

}  // namespace

SimStats::SimStats()
    : _boughtCoin(UpgradeEvents::AddCoinLevel.Subscribe([this] { ++_coinsBought; })),
      _boughtMerge(UpgradeEvents::MergeCoinsLevel.Subscribe([this] { ++_merges; })) {}

void SimStats::Begin() {
    _startAddCoinLevel = Persistence::GetInt(KeyForInt::AddCoinLevel);
    _startPendingCoins = GameDirector::instance()->coinManager->PendingPaidCoins();
}

std::int64_t SimStats::coinsLanded() const {
    return std::int64_t{Persistence::GetInt(KeyForInt::AddCoinLevel)} - _startAddCoinLevel;
}

// Coins already pending at the start count as paid for. With 2 pending at first, 10 bought, 9
// landed and 1 still on the way, 10 + 2 - 9 - 1 = 2 are lost.
std::int64_t SimStats::coinsLost() const {
    const std::int64_t onTheWay = GameDirector::instance()->coinManager->PendingPaidCoins();
    return _coinsBought + _startPendingCoins - coinsLanded() - onTheWay;
}

// Needs a live game scene, because the board, the money and the income are read at the moment of
// the call.
std::string SimStats::Json(const SimSummary& summary) const {
    const GameDirector& director = *GameDirector::instance();
    return fmt::format(
        "{{\"sim_seconds\": {:.3f}, \"frames\": {}, \"physics_steps\": {}, \"coins_bought\": {}, "
        "\"coins_landed\": {}, \"coins_lost\": {}, \"merges\": {}, \"highest_coin_level\": {}, \"money\": {}, "
        "\"income_per_second\": {:.3f}, \"wall_seconds\": {:.3f}}}",
        summary.simSeconds, summary.frames, summary.physicsSteps, _coinsBought, coinsLanded(), coinsLost(), _merges,
        HighestCoinLevel(*GameSceneParts::Of(director).boardManager), director.coinCountManager->coinCount(),
        GameSceneParts::Of(director).boardManager->income(), summary.wallSeconds);
}
