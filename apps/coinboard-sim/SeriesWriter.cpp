/*
 * Samples the game after each frame and writes one JSON line for each whole simulated second that
 * has passed. Purchases arrive through upgrade hooks while a frame runs; discoveries and tutorial
 * steps are found by comparing the state with that of the previous frame. All of them wait as
 * ready-made JSON in one list until the next line takes them. Begin must run before the first
 * AfterFrame, so that levels already discovered are not reported as new and the first purchase has
 * a price.
 */
#include "apps/coinboard-sim/SeriesWriter.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <utility>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "apps/coinboard-sim/SimStats.h"
#include "board/BoardManager.h"
#include "board/Coin.h"
#include "board/EntryPoint.h"
#include "core/CoinCountManager.h"
#include "core/GameDirector.h"
#include "core/Persistence.h"
#include "core/UpgradeData.h"
#include "core/UpgradeEvents.h"
#include "platform/data/EnumNames.h"
#include "scenes/GameSceneParts.h"
#include "shop_ui/TutorialUI.h"
#include "shop_ui/UpgradeButton.h"
#include "shop_ui/UpgradeUI.h"

std::variant<std::unique_ptr<SeriesWriter>, std::string> SeriesWriter::Open(const std::string& path,
                                                                            const SimStats& stats) {
    std::FILE* out = std::fopen(path.c_str(), "w");
    if (out == nullptr) return "cannot write the series to " + path + ": " + std::strerror(errno);
    return std::unique_ptr<SeriesWriter>(new SeriesWriter(out, path, stats));
}

SeriesWriter::SeriesWriter(std::FILE* out, std::string path, const SimStats& stats)
    : _out(out), _path(std::move(path)), _stats(stats) {
    const std::pair<Hook<>*, KeyForInt> hooks[] = {
        {&UpgradeEvents::AddCoinLevel, KeyForInt::AddCoinLevel},
        {&UpgradeEvents::MergeCoinsLevel, KeyForInt::MergeCoinsLevel},
        {&UpgradeEvents::UpgradedIncome, KeyForInt::IncomeUpgrade},
        {&UpgradeEvents::UpgradedSpeed, KeyForInt::SpeedUpgrade},
        {&UpgradeEvents::UpgradedShield, KeyForInt::ShieldUpgrade},
    };
    // The callbacks capture this, so the subscriptions are held as a member and the writer can be
    // neither copied nor assigned.
    for (auto [hook, key] : hooks) _subscriptions.push_back(hook->Subscribe([this, key = key] { Purchased(key); }));
}

SeriesWriter::~SeriesWriter() {
    if (_out != nullptr) std::fclose(_out);
}

bool SeriesWriter::Close() {
    // Emptying _out first keeps the destructor from closing the file again; a second Close only
    // repeats the verdict.
    std::FILE* out = std::exchange(_out, nullptr);
    if (out == nullptr) return _fault.empty();
    if (std::fclose(out) != 0) return Failed();
    return _fault.empty();
}

bool SeriesWriter::Failed() {
    // Keeps the first fault. errno is read here, so call this straight after the failing call,
    // before anything else can change it.
    if (_fault.empty()) _fault = "cannot write the series to " + _path + ": " + std::strerror(errno);
    return false;
}

void SeriesWriter::Begin() {
    _discoveryLevel = std::max(1, Persistence::GetInt(KeyForInt::DiscoveryLevel));  // level 1 is known from the start
    ReadPrices();
}

bool SeriesWriter::AfterFrame(double seconds) {
    _now = seconds;
    const std::int32_t discovered = Persistence::GetInt(KeyForInt::DiscoveryLevel);
    // A jump over several levels gives one event for each: from 3 to 5 reports 4 and 5.
    for (std::int32_t level = _discoveryLevel + 1; level <= discovered; ++level)
        _events.push_back(fmt::format("{{\"t\": {:.3f}, \"kind\": \"discovery\", \"level\": {}}}", seconds, level));
    _discoveryLevel = std::max(_discoveryLevel, discovered);
    // Must come after the frame: these are the prices the player sees when buying in the next one.
    ReadPrices();
    NoteTutorial(seconds);
    while (seconds + 1e-9 >= _nextLine) {
        if (!WriteLine(_nextLine)) return false;
        _nextLine += 1.0;
    }
    return true;
}

// Runs between two AfterFrame calls, so _now and _prices still hold the values from the end of the
// previous frame. That makes the price the one paid, not the raised one for the next level. It is
// -1 when no shop button gave a price for this upgrade.
void SeriesWriter::Purchased(KeyForInt upgrade) {
    const auto price = _prices.find(upgrade);
    _events.push_back(fmt::format("{{\"t\": {:.3f}, \"kind\": \"purchase\", \"upgrade\": \"{}\", \"price\": {}}}",
                                  _now, NameOf(upgrade), price != _prices.end() ? price->second : -1));
}

void SeriesWriter::NoteTutorial(double seconds) {
    const GameDirector* director = GameDirector::instance();
    const TutorialUI* tutorial = director != nullptr ? director->tutorialUI : nullptr;
    const std::optional<KeyForInt> running =
        tutorial != nullptr && tutorial->IsTutorialActive() ? std::optional(tutorial->activeTutorialKey()) : std::nullopt;
    // Only a change counts, so a step that stays active is reported once; a direct switch from one
    // step to another is reported too.
    if (running == _tutorial) return;
    _tutorial = running;
    // A running step implies a director, so the dereference is sound once the first test has
    // passed.
    if (!running || director->coinCountManager == nullptr) return;
    const auto price = _prices.find(*running);
    _events.push_back(fmt::format(
        "{{\"t\": {:.3f}, \"kind\": \"tutorial\", \"upgrade\": \"{}\", \"price\": {}, \"money\": {}}}", seconds,
        NameOf(*running), price != _prices.end() ? price->second : -1, director->coinCountManager->coinCount()));
}

// Overwrites prices by key and removes none, so an upgrade stays in the lines after its button is
// gone.
void SeriesWriter::ReadPrices() {
    const GameDirector* director = GameDirector::instance();
    if (director == nullptr || GameSceneParts::Of(*director).upgradeUI == nullptr) return;
    for (const UpgradeButton* button : GameSceneParts::Of(*director).upgradeUI->upgradeButtons)
        if (button != nullptr && button->upgradeData != nullptr)
            _prices[button->upgradeData->upgradeKey] = button->upgradeData->GetPrice();
}

bool SeriesWriter::WriteLine(double seconds) {
    if (_out == nullptr || !_fault.empty()) return false;
    const GameDirector& director = *GameDirector::instance();
    std::string upgrades;
    for (const auto& [key, price] : _prices) {
        if (!upgrades.empty()) upgrades += ", ";
        upgrades += fmt::format("\"{}\": {{\"level\": {}, \"price\": {}}}", NameOf(key), StoredUpgradeLevel(key), price);
    }
    // Index 0 stands for level 1, and the list ends at the highest level present: coins of levels
    // 1, 1 and 3 give [2, 0, 1], an empty board gives []. Coin levels must be at least 1.
    std::vector<std::int64_t> byLevel;
    for (const EntryPoint* slot : GameSceneParts::Of(director).boardManager->entryPoints) {
        for (const Coin* coin : slot->coins()) {
            const auto level = static_cast<std::size_t>(coin->CoinLevel());
            if (byLevel.size() < level) byLevel.resize(level, 0);
            ++byLevel[level - 1];
        }
    }
    std::string events;
    for (const std::string& event : _events) events += (events.empty() ? "" : ", ") + event;
    _events.clear();
    const std::string line = fmt::format(
        "{{\"t\": {:.0f}, \"money\": {}, \"income_per_second\": {:.3f}, \"upgrades\": {{{}}}, "
        "\"coins_by_level\": [{}], \"coins_bought\": {}, \"coins_landed\": {}, \"coins_lost\": {}, "
        "\"merges\": {}, \"events\": [{}]}}\n",
        seconds, director.coinCountManager->coinCount(), GameSceneParts::Of(director).boardManager->income(), upgrades,
        fmt::join(byLevel, ", "), _stats.coinsBought(), _stats.coinsLanded(), _stats.coinsLost(),
        _stats.merges(), events);
    if (std::fwrite(line.data(), 1, line.size(), _out) != line.size() || std::fflush(_out) != 0) return Failed();
    return true;
}
