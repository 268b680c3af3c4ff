#include "PowerCutLoop.h"

#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <thread>

#include "PowerCutVfs.h"
#include "StoreWriterKeys.h"
#include "TempDir.h"
#include "platform/services/Log.h"
#include "platform/store/FileStore.h"
#include "platform/store/KeyValueStore.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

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
constexpr double kMostIdleSeconds = 3.0;
constexpr int kIdleOneIn = 40;

constexpr const char* kStoreName = "store.db";

}  // namespace

PowerCutLoop::PowerCutLoop(unsigned seed, std::chrono::milliseconds durableWithin)
    : _seed(seed), _durableWithin(durableWithin) {}

PowerCutFigures PowerCutLoop::Run(int cuts) {
    PowerCutVfs vfs;
    TempDir dir;
    std::mt19937 random(_seed);
    PowerCutFigures figures;
    // One second of play lasts `durableWithin` here.
    const auto playSecond = std::chrono::duration<double>(_durableWithin);
    auto play = [&, idle = Clock::duration::zero(), start = Clock::now()](Clock::duration addIdle = {}) mutable {
        idle += addIdle;
        return (Clock::now() - start - idle) / playSecond;
    };
    auto wait = [&](double playSeconds) {
        std::this_thread::sleep_for(std::chrono::duration_cast<Clock::duration>(playSecond * playSeconds));
    };
    std::uniform_int_distribution<std::int64_t> eventsBeforeCut(1, kMostEventsBeforeCut);
    std::uniform_real_distribution<double> gap(0.0, kMostGapSeconds);
    std::uniform_real_distribution<double> idleSpan(0.0, kMostIdleSeconds);

    // Play time at which each save of the current line of saves was
    // acknowledged, or at which play resumed from it.
    std::map<int, double> acknowledgedAt;
    fs::path folder = dir.path() / "0";
    fs::create_directory(folder);
    {
        Log log(false);
        KeyValueStore first(OpenFileBackend(folder / kStoreName, log, _durableWithin).backend);
        writer::Write(first, 1);
        first.Save();
        acknowledgedAt[1] = play();
    }

    int mustKeep = 1, lastAcknowledged = 1, lastTried = 1;
    for (int round = 0; round <= cuts; ++round) {
        vfs.Arm(eventsBeforeCut(random));
        Log log(false);
        StoreOpening opening = OpenFileBackend(folder / kStoreName, log, _durableWithin);
        const bool clean = opening.outcome == StoreOpenOutcome::Opened && log.lines().empty();
        auto store = std::make_unique<KeyValueStore>(std::move(opening.backend));
        int counter = store->GetInt(writer::kCounter);
        if (round > 0) {
            ++figures.cuts;
            const std::string where = "cut " + std::to_string(round) + ": ";
            const std::string whole = writer::CheckWhole(*store);
            if (!clean || !whole.empty() || counter > lastTried) {
                ++figures.corruptStores;
                figures.faults.push_back(where + (!clean ? "opened with: " + (log.lines().empty() ? "" : log.lines()[0])
                                                  : !whole.empty() ? whole
                                                                   : "holds save " + std::to_string(counter) +
                                                                         ", never made"));
            }
            if (counter < mustKeep) {
                ++figures.lostAfterSync;
                figures.faults.push_back(where + "holds save " + std::to_string(counter) + ", synced was " +
                                         std::to_string(mustKeep));
            }
            const auto kept = acknowledgedAt.find(counter);
            if (lastAcknowledged > counter && kept != acknowledgedAt.end()) {
                figures.lossSecondsMax =
                    std::max(figures.lossSecondsMax, acknowledgedAt[lastAcknowledged] - kept->second);
            }
        }
        vfs.Restored(counter);
        // Play resumes from the save restored: what it held was lost, if at
        // all, at the cut before.
        acknowledgedAt.erase(acknowledgedAt.upper_bound(counter), acknowledgedAt.end());
        acknowledgedAt[counter] = play();

        for (int saves = 0; !vfs.IsCut(); ++saves) {
            if (saves == kMostSavesPerRound) vfs.CutNow();
            writer::Write(*store, ++counter);
            lastTried = counter;
            if (store->Save()) {
                vfs.Acknowledge(counter);
                acknowledgedAt[counter] = play();
                ++figures.acknowledged;
            } else if (!vfs.IsCut()) {
                figures.faults.push_back("round " + std::to_string(round) + ": save " + std::to_string(counter) +
                                         " failed before the cut");
            }
            if (random() % kIdleOneIn == 0) {
                const double idle = idleSpan(random);
                wait(idle);
                play(std::chrono::duration_cast<Clock::duration>(playSecond * idle));
            } else {
                wait(gap(random));
            }
        }
        mustKeep = vfs.acknowledgedAtLastSync();
        lastAcknowledged = vfs.lastAcknowledged();
        store.reset();

        const fs::path next = dir.path() / std::to_string(round + 1);
        fs::create_directory(next);
        vfs.WriteAfterCut(next, random);
        fs::remove_all(folder);
        folder = next;
    }
    return figures;
}
