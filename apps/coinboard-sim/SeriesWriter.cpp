/*
 * Turns the running game into one JSON line per simulated second. Shop purchases arrive through
 * subscriptions and are queued as events; AfterFrame adds discoveries to the queue, refreshes the
 * remembered prices and writes the lines that are due, which empties the queue. Begin must come
 * before the first AfterFrame, since it sets the discovery level and the prices that later frames
 * build on.
 */
#include "apps/coinboard-sim/SeriesWriter.h"

#include <algorithm>
#include <cstdio>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "apps/coinboard-sim/SimStats.h"
#include "board/BoardManager.h"
#include "board/Coin.h"
#include "board/EntryPoint.h"
#include "core/CoinCountManager.h"
#include "core/GameDirector.h"
#include "core/Persistence.h"
#include "platform/data/EnumNames.h"
#include "shop_ui/UpgradeButton.h"
#include "shop_ui/UpgradeData.h"
#include "shop_ui/UpgradeEvents.h"
#include "shop_ui/UpgradeUI.h"

SeriesWriter::SeriesWriter(std::FILE* out, const SimStats& stats) : _out(out), _stats(stats) {
    const std::pair<UpgradeHook*, KeyForInt> hooks[] = {
        {&UpgradeEvents::AddCoinLevel, KeyForInt::AddCoinLevel},
        {&UpgradeEvents::MergeCoinsLevel, KeyForInt::MergeCoinsLevel},
        {&UpgradeEvents::UpgradedIncome, KeyForInt::IncomeUpgrade},
        {&UpgradeEvents::UpgradedSpeed, KeyForInt::SpeedUpgrade},
        {&UpgradeEvents::UpgradedShield, KeyForInt::ShieldUpgrade},
    };
    // The callbacks hold this pointer, so the writer must stay at one address while it is
    // subscribed.
    for (auto [hook, key] : hooks) _subscriptions.push_back(hook->Subscribe([this, key = key] { Purchased(key); }));
}

void SeriesWriter::Begin() {
    _discoveryLevel = std::max(1, Persistence::GetInt(KeyForInt::DiscoveryLevel));  // level 1 is known from the start
    ReadPrices();
}

void SeriesWriter::AfterFrame(double seconds) {
    _now = seconds;
    const std::int32_t discovered = Persistence::GetInt(KeyForInt::DiscoveryLevel);
    // A jump of several levels in one frame gives an event for each: from 2 to 4 it logs 3 and 4.
    for (std::int32_t level = _discoveryLevel + 1; level <= discovered; ++level)
        _events.push_back(fmt::format("{{\"t\": {:.3f}, \"kind\": \"discovery\", \"level\": {}}}", seconds, level));
    // Never lowered, so if the stored level drops, levels already known are not announced a second
    // time.
    _discoveryLevel = std::max(_discoveryLevel, discovered);
    // Read after the frame's purchases, so a purchase in the next frame is logged with the price
    // that stood before it.
    ReadPrices();
    while (seconds + 1e-9 >= _nextLine) {
        WriteLine(_nextLine);
        _nextLine += 1.0;
    }
}

void SeriesWriter::Purchased(KeyForInt upgrade) {
    const auto price = _prices.find(upgrade);
    // The time is that of the last AfterFrame, and a price of -1 means none was recorded for this
    // upgrade.
    _events.push_back(fmt::format("{{\"t\": {:.3f}, \"kind\": \"purchase\", \"upgrade\": \"{}\", \"price\": {}}}",
                                  _now, NameOf(upgrade), price != _prices.end() ? price->second : -1));
}

void SeriesWriter::ReadPrices() {
    const GameDirector* director = GameDirector::instance();
    if (director == nullptr || director->upgradeUI == nullptr) return;
    for (const UpgradeButton* button : director->upgradeUI->upgradeButtons)
        if (button != nullptr && button->upgradeData != nullptr)
            _prices[button->upgradeData->upgradeKey] = button->upgradeData->GetPrice();
}

// Needs a live director with its board and wallet, which are used here without a null check.
void SeriesWriter::WriteLine(double seconds) {
    const GameDirector& director = *GameDirector::instance();
    std::string upgrades;
    for (const auto& [key, price] : _prices) {
        if (!upgrades.empty()) upgrades += ", ";
        upgrades += fmt::format("\"{}\": {{\"level\": {}, \"price\": {}}}", NameOf(key), StoredUpgradeLevel(key), price);
    }
    std::vector<std::int64_t> byLevel;
    for (const EntryPoint* slot : director.boardManager->entryPoints) {
        for (const Coin* coin : slot->coins()) {
            const auto level = static_cast<std::size_t>(coin->CoinLevel());
            // Index 0 holds level 1, and the list grows only to the highest level present: coins
            // of levels 1, 1 and 3 give [2, 0, 1], and a board without coins gives [].
            if (byLevel.size() < level) byLevel.resize(level, 0);
            ++byLevel[level - 1];
        }
    }
    std::string events;
    for (const std::string& event : _events) events += (events.empty() ? "" : ", ") + event;
    _events.clear();
    fmt::print(_out,
               "{{\"t\": {:.0f}, \"money\": {}, \"income_per_second\": {:.3f}, \"upgrades\": {{{}}}, "
               "\"coins_by_level\": [{}], \"coins_bought\": {}, \"coins_landed\": {}, \"coins_lost\": {}, "
               "\"merges\": {}, \"events\": [{}]}}\n",
               seconds, director.coinCountManager->coinCount(), director.boardManager->income(), upgrades,
               fmt::join(byLevel, ", "), _stats.coinsBought(), _stats.coinsLanded(), _stats.coinsLost(),
               _stats.merges(), events);
}
