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
#include <string>
#include <vector>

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
    // before left.
    PowerCutFigures Run(int cuts);

private:
    unsigned _seed;
    std::chrono::milliseconds _durableWithin;
};
