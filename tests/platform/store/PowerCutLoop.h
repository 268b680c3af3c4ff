#pragma once
// Power cuts under a store that keeps saving, as the power-cut test and the
// reliability bench run them. A writer saves a rising counter with keys
// that change in the same save (StoreWriterKeys.h), at a random pace with
// pauses, over a PowerCutVfs that takes the power at a random write or
// sync: inside a save, a checkpoint, the log's start over, or the opening
// that recovers the previous cut. After each cut the files the disk may
// hold are opened as the game would open them, and must open clean, hold
// one save whole, no older than the last save acknowledged when a log was
// synced, and lose at most a second of play.
//
// Play time is scaled: the store runs with `durableWithin` (a few tens of
// milliseconds, so that a cut comes every few syncs and a thousand cuts take
// minutes) where the game uses a second, so one second of play is
// `durableWithin` of the loop's time, and the writer saves about as often
// per second of play as the game does.
#include <chrono>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "PowerCutVfs.h"

class KeyValueStore;
class Log;

struct PowerCutFigures {
    int cuts = 0;
    int acknowledged = 0;          // saves acknowledged in all
    int corruptStores = 0;         // opened with a log line, not as Opened, or not one save whole
    int lostAfterSync = 0;         // older than the save acknowledged at the last log sync
    double lossSecondsMax = 0.0;   // play between the last acknowledged save and the one kept
    std::vector<std::string> faults;  // what went wrong, one line per cut that went wrong
};

class PowerCutLoop {
public:
    PowerCutLoop(unsigned seed, std::chrono::milliseconds durableWithin);

    // Runs `cuts` power cuts one after the other, each on the files the one
    // before left. Call it once.
    PowerCutFigures Run(int cuts);

private:
    using Clock = std::chrono::steady_clock;

    // Seconds of play since the loop started, the player's pauses left out.
    double PlayNow() const;
    // Lets `seconds` of play go by.
    void Play(double seconds);
    // The player stops for `seconds` (the game is in the background).
    void Pause(double seconds);
    // Checks the store opened after cut number `cut`; `opened` says whether
    // it opened clean.
    void Check(int cut, const KeyValueStore& store, bool opened, const Log& log);
    // Saves one counter value after another until the power goes.
    void SaveUntilCut(KeyValueStore& store, int round);

    PowerCutVfs _disk;
    std::mt19937 _random;
    std::chrono::milliseconds _durableWithin;
    Clock::time_point _start = Clock::now();
    Clock::duration _paused{};
    PowerCutFigures _figures;
    // Play time at which each save of the current line of saves was
    // acknowledged, or at which play resumed from it.
    std::map<int, double> _acknowledgedAt;
    int _counter = 0;           // the last counter value written
    int _mustKeep = 0;          // acknowledged at the last log sync before the cut
    int _lastAcknowledged = 0;  // before the cut
};
