#include "PowerCutLoop.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <thread>

#include "StoreWriterKeys.h"
#include "TempDir.h"
#include "platform/services/Log.h"
#include "platform/store/FileStore.h"
#include "platform/store/KeyValueStore.h"

namespace fs = std::filesystem;

namespace {

// Writes and syncs before a cut: a save of the writer's keys is about fifty
// of them with its checkpoint, so a cut comes after up to some fifty saves
// (a few times `durableWithin`), or inside the opening when the draw is
// small.
constexpr std::int64_t kMostEventsBeforeCut = 2500;
// A round that somehow outlasts its draw is cut by hand.
constexpr int kMostSavesPerRound = 2000;
// The game saves about nine times a second of play (33 700 saves in an hour
// of autoplay): a gap of up to a fifth of a second of play, a tenth on
// average. Now and then the player stops (the game is in the background),
// for up to three seconds, which is not play.
constexpr double kMostGapSeconds = 0.2;
constexpr double kMostPauseSeconds = 3.0;
constexpr int kPauseOneIn = 40;

constexpr const char* kStoreName = "store.db";

}  // namespace

PowerCutLoop::PowerCutLoop(unsigned seed, std::chrono::milliseconds durableWithin)
    : _random(seed), _durableWithin(durableWithin) {}

PowerCutFigures PowerCutLoop::Run(int cuts) {
    TempDir dir;
    fs::path folder = dir.path() / "0";
    fs::create_directory(folder);
    {
        Log log(false);
        KeyValueStore first(OpenFileBackend(folder / kStoreName, log, _durableWithin).backend);
        writer::Write(first, ++_counter);
        first.Save();
    }

    std::uniform_int_distribution<std::int64_t> eventsBeforeCut(1, kMostEventsBeforeCut);
    for (int round = 0; round <= cuts; ++round) {
        _disk.Arm(eventsBeforeCut(_random));
        Log log(false);
        StoreOpening opening = OpenFileBackend(folder / kStoreName, log, _durableWithin);
        const bool opened = opening.outcome == StoreOpenOutcome::Opened && log.lines().empty();
        auto store = std::make_unique<KeyValueStore>(std::move(opening.backend));
        if (round > 0) Check(round, *store, opened, log);

        _counter = store->GetInt(writer::kCounter);
        _disk.Restored(_counter);
        // Play resumes from the save restored: what it held was lost, if at
        // all, at the cut before.
        _acknowledgedAt.erase(_acknowledgedAt.upper_bound(_counter), _acknowledgedAt.end());
        _acknowledgedAt[_counter] = PlayNow();
        SaveUntilCut(*store, round);
        _mustKeep = _disk.acknowledgedAtLastSync();
        _lastAcknowledged = _disk.lastAcknowledged();
        store.reset();

        const fs::path next = dir.path() / std::to_string(round + 1);
        fs::create_directory(next);
        _disk.WriteAfterCut(next, _random);
        fs::remove_all(folder);
        folder = next;
    }
    return _figures;
}

double PowerCutLoop::PlayNow() const {
    // One second of play lasts `durableWithin` here.
    return (Clock::now() - _start - _paused) / std::chrono::duration<double>(_durableWithin);
}

void PowerCutLoop::Play(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration_cast<Clock::duration>(_durableWithin * seconds));
}

void PowerCutLoop::Pause(double seconds) {
    const Clock::time_point from = Clock::now();
    Play(seconds);
    _paused += Clock::now() - from;
}

void PowerCutLoop::Check(int cut, const KeyValueStore& store, bool opened, const Log& log) {
    ++_figures.cuts;
    const int kept = store.GetInt(writer::kCounter);
    const std::string where = "cut " + std::to_string(cut) + ": ";
    std::string fault;
    if (!opened) {
        fault = "opened with: " + (log.lines().empty() ? std::string("no line") : log.lines()[0]);
    } else if (std::string whole = writer::CheckWhole(store); !whole.empty()) {
        fault = whole;
    } else if (kept > _counter) {
        fault = "holds save " + std::to_string(kept) + ", never made";
    }
    if (!fault.empty()) {
        ++_figures.corruptStores;
        _figures.faults.push_back(where + fault);
    }
    if (kept < _mustKeep) {
        ++_figures.lostAfterSync;
        _figures.faults.push_back(where + "holds save " + std::to_string(kept) + ", synced was " +
                                  std::to_string(_mustKeep));
    }
    const auto keptAt = _acknowledgedAt.find(kept);
    if (_lastAcknowledged > kept && keptAt != _acknowledgedAt.end()) {
        _figures.lossSecondsMax = std::max(_figures.lossSecondsMax, _acknowledgedAt[_lastAcknowledged] - keptAt->second);
    }
}

void PowerCutLoop::SaveUntilCut(KeyValueStore& store, int round) {
    std::uniform_real_distribution<double> gap(0.0, kMostGapSeconds);
    std::uniform_real_distribution<double> pause(0.0, kMostPauseSeconds);
    for (int saves = 0; !_disk.IsCut(); ++saves) {
        if (saves == kMostSavesPerRound) _disk.CutNow();
        writer::Write(store, ++_counter);
        if (store.Save()) {
            _disk.Acknowledge(_counter);
            _acknowledgedAt[_counter] = PlayNow();
            ++_figures.acknowledged;
        } else if (!_disk.IsCut()) {
            _figures.faults.push_back("round " + std::to_string(round) + ": save " + std::to_string(_counter) +
                                      " failed before the cut");
        }
        if (_random() % kPauseOneIn == 0) {
            Pause(pause(_random));
        } else {
            Play(gap(_random));
        }
    }
}
