/*
 * Gathers the running game's money, upgrade levels and the coin levels in each board slot into one
 * JSON object, returned as text.
 */
#include "apps/coinboard/GameReport.h"

#include <nlohmann/json.hpp>

#include "board/BoardManager.h"
#include "board/Coin.h"
#include "board/CoinManager.h"
#include "board/EntryPoint.h"
#include "core/CoinCountManager.h"
#include "core/GameDirector.h"
#include "scenes/GameSceneParts.h"
#include "scenes/GameData.h"

// Dereferences the director unchecked, so call it only while one exists.
std::string GameReport(const GameData& data) {
    const GameDirector& director = *GameDirector::instance();
    nlohmann::json report;
    report["money"] = director.coinCountManager->coinCount();
    report["pendingPaidCoins"] = director.coinManager->PendingPaidCoins();
    for (const UpgradeData& upgrade : data.upgrades) {
        report["upgrades"][std::string(NameOf(upgrade.upgradeKey))] = {
            {"level", StoredUpgradeLevel(upgrade.upgradeKey)}, {"maxLevel", upgrade.maxLevel}};
    }
    // Made an array up front so that a board without slots still reports []; push_back alone would
    // leave the key out.
    report["slots"] = nlohmann::json::array();
    for (const EntryPoint* slot : GameSceneParts::Of(director).boardManager->entryPoints) {
        nlohmann::json levels = nlohmann::json::array();
        for (const Coin* coin : slot->coins()) levels.push_back(coin->CoinLevel());
        report["slots"].push_back(
            {{"name", slot->object().name()}, {"capacity", slot->maxCoinCount}, {"levels", levels}});
    }
    // Indent -1 keeps the report on one line; bytes that are not valid UTF-8, say in a slot's
    // name, become U+FFFD where the default handler would throw.
    return report.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
