#pragma once
// coinboard-sim's time series (--series FILE): one JSON line per simulated
// second with the money, the income per second, each shop upgrade's level and
// price, the coins on the board by level, the coin and merge counts so far,
// and the events since the previous line: each purchase (with the price the
// player saw), each discovery of a new coin level, and each start of a
// tutorial step (with the price of the button it points at and the money). It watches the game
// after every frame, so it costs nothing when not asked for. Each line is
// flushed as it is written, so a run cut short keeps the lines so far and a
// file that cannot take them (a full disk) is known at once.
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/PersistenceKeys.h"
#include "core/Hook.h"

class SimStats;

class SeriesWriter {
public:
    // Creates (or empties) the file at `path`; the fault, naming the file, when it cannot.
    static std::variant<std::unique_ptr<SeriesWriter>, std::string> Open(const std::string& path,
                                                                         const SimStats& stats);
    SeriesWriter(const SeriesWriter&) = delete;
    SeriesWriter& operator=(const SeriesWriter&) = delete;
    ~SeriesWriter();

    // Once the scene has started.
    void Begin();
    // After each frame, with the unscaled seconds simulated so far; false
    // once a line could not be written (see fault()).
    bool AfterFrame(double seconds);
    // Closes the file; false when what was written did not all reach it.
    bool Close();
    // What went wrong, naming the file; empty while nothing has.
    const std::string& fault() const { return _fault; }

private:
    SeriesWriter(std::FILE* out, std::string path, const SimStats& stats);
    void Purchased(KeyForInt upgrade);
    bool WriteLine(double seconds);
    void ReadPrices();
    void NoteTutorial(double seconds);
    bool Failed();  // records errno's reason; false

    std::FILE* _out;  // owned; null once closed
    std::string _path;
    std::string _fault;
    const SimStats& _stats;
    double _nextLine = 1.0;
    double _now = 0.0;
    std::int32_t _discoveryLevel = 0;
    std::optional<KeyForInt> _tutorial;  // the step running after the last frame
    std::map<KeyForInt, std::int32_t> _prices;  // as the player last saw them
    std::vector<std::string> _events;           // JSON objects since the last line
    std::vector<HookSubscription> _subscriptions;
};
