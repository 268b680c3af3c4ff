#pragma once
// coinboard-sim's time series (--series FILE): one JSON line per simulated
// second with the money, the income per second, each shop upgrade's level and
// price, the coins on the board by level, the coin and merge counts so far,
// and the events since the previous line: each purchase (with the price the
// player saw) and each discovery of a new coin level. It watches the game
// after every frame, so it costs nothing when not asked for.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/PersistenceKeys.h"
#include "shop_ui/UpgradeHook.h"

class SimStats;

class SeriesWriter {
public:
    // Writes to `out` (kept open by the caller); call Begin() once the scene has started.
    SeriesWriter(std::FILE* out, const SimStats& stats);

    void Begin();
    // After each frame, with the unscaled seconds simulated so far.
    void AfterFrame(double seconds);

private:
    void Purchased(KeyForInt upgrade);
    void WriteLine(double seconds);
    void ReadPrices();

    std::FILE* _out;
    const SimStats& _stats;
    double _nextLine = 1.0;
    double _now = 0.0;
    std::int32_t _discoveryLevel = 0;
    std::map<KeyForInt, std::int32_t> _prices;  // as the player last saw them
    std::vector<std::string> _events;           // JSON objects since the last line
    std::vector<UpgradeSubscription> _subscriptions;
};
