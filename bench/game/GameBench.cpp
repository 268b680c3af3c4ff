// Benchmarks of the whole game scene on the headless engine:
// 1. sim_speedup: simulated seconds per wall second of an autoplayed hour
//    (216 000 frames of 1/60 s), as coinboard-sim runs it.
// 2. frame_us: median microseconds of one 60 Hz frame of a game in full
//    swing (the board turning, two income fields paying, eight slots of
//    coins), physics included, without rendering: the sim and this bench
//    turn the draw list off. Its peer frame_watched_us is the median of the
//    same frames with the draw list on, and with it what only shows
//    (particles, labels held over world things).
// 3. game_steady_state_allocs_per_frame: heap allocations per frame over
//    10 000 autoplayed frames after a warm-up minute of autoplay; counted by
//    replacing the global operator new. (Named apart from the tween
//    benchmark's steady_state_allocs_per_frame.)
// 4. sim_startup_ms: median wall milliseconds of a whole coinboard-sim
//    process that simulates nothing (--seconds 0): what every short run of
//    an economy report or a tuner pays before its first frame.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "apps/coinboard-sim/Autoplayer.h"
#include "apps/coinboard-sim/GameScreen.h"
#include "bench/engine/FrameStepFigures.h"
#include "platform/backends/headless/HeadlessEngine.h"
#include "platform/engine/FrameStep.h"
#include "scenes/GameData.h"
#include "scenes/GameScene.h"
#include "tests/alloc/AllocationCounter.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kFramesPerSecond = 60;
constexpr int kHourFrames = 3600 * kFramesPerSecond;
constexpr int kWarmUpFrames = 60 * kFramesPerSecond;
constexpr int kCountedFrames = 10000;
constexpr int kTimedFrames = 3000;

double Median(std::vector<double> values) {
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2), values.end());
    return values[values.size() / 2];
}

double Microseconds(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

// The game scene started on a fresh headless engine.
struct Game {
    explicit Game(GameData& data) {
        headless.engine().SetRenderingEnabled(false);
        headless.audioRecorder().StopKeeping();  // as the sim does: the game is measured, not the recorder
        RegisterGameScene(headless.engine(), data);
    }
    void Start() {
        headless.engine().LoadScene(kGameSceneIndex);
        headless.RunFrame();
    }
    HeadlessEngine headless;
};

// Autoplays `frames` frames from `first`, returning the frame after the last.
int Autoplay(Game& game, Autoplayer& player, int first, int frames) {
    for (int frame = first; frame < first + frames; ++frame) {
        player.Act(static_cast<float>(frame) / kFramesPerSecond);
        game.headless.RunFrame();
    }
    return first + frames;
}

void SimSpeedup(GameData& data) {
    Game game(data);
    game.Start();
    GameScreen screen(game.headless);
    Autoplayer player(screen);
    const auto start = Clock::now();
    Autoplay(game, player, 1, kHourFrames);
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();
    std::printf("figure sim_speedup %.0f x\n", 3600.0 / wall);
}

// A player some way in: tutorials done, two fields, a coin rack on every slot.
void FillStore(KeyValueStore& store) {
    store.SetInt("FirstTime", 1);
    for (const char* tutorial : {"IncomeUpgrade", "AddCoinLevel", "MergeCoinsLevel"}) store.SetInt(tutorial, 1);
    store.SetInt("KEY_INT_IncomeUpgrade", 2);
    store.SetInt("KEY_INT_DiscoveryLevel", 6);
    const char* slots[] = {"SlotRuby", "SlotAmber", "SlotJade", "SlotSapphire",
                           "SlotPearl", "SlotOnyx", "SlotTopaz", "SlotCoral"};
    int n = 0;
    for (const char* slot : slots) {
        const int count = 2 + n % 4;
        store.SetInt(std::string(slot) + "CoinCount", count);
        for (int i = 0; i < count; ++i) store.SetInt(std::string(slot) + "coinLevel" + std::to_string(i), 1 + (n + i) % 5);
        ++n;
    }
}

void FrameCost(GameData& data) {
    Game game(data);
    FillStore(game.headless.engine().store());
    game.Start();
    game.headless.RunFrames(2 * kFramesPerSecond);
    const auto timeFrames = [&game] {
        std::vector<double> frames;
        for (int i = 0; i < kTimedFrames; ++i) {
            const auto start = Clock::now();
            game.headless.RunFrame();
            frames.push_back(Microseconds(Clock::now() - start));
        }
        return Median(std::move(frames));
    };
    std::printf("figure frame_us %.1f us\n", timeFrames());
    // The same frames again, timed by step (which costs clock reads of its own).
    FrameStepTimes steps;
    game.headless.engine().AttachFrameStepTimes(&steps);
    game.headless.RunFrames(kTimedFrames);
    game.headless.engine().AttachFrameStepTimes(nullptr);
    PrintFrameStepFigures(steps);
    game.headless.engine().SetRenderingEnabled(true);
    game.headless.RunFrames(kFramesPerSecond);  // streams fill in with particles that show
    std::printf("figure frame_watched_us %.1f us\n", timeFrames());
}

void SteadyStateAllocations(GameData& data) {
    Game game(data);
    game.Start();
    GameScreen screen(game.headless);
    Autoplayer player(screen);
    const int next = Autoplay(game, player, 1, kWarmUpFrames);
    allocation_counter::Start();
    Autoplay(game, player, next, kCountedFrames);
    const std::uint64_t allocations = allocation_counter::Stop();
    std::printf("figure game_steady_state_allocs_per_frame %.3f allocs\n",
                static_cast<double>(allocations) / kCountedFrames);
}

void SimStartup() {
    constexpr int kRuns = 21;
    char program[] = COINBOARD_SIM;
    char seconds[] = "--seconds";
    char none[] = "0";
    char* argv[] = {program, seconds, none, nullptr};
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    std::vector<double> ms;
    for (int run = 0; run < kRuns; ++run) {
        const auto start = Clock::now();
        pid_t child = 0;
        int status = 0;
        if (posix_spawn(&child, program, &quiet, nullptr, argv, environ) != 0 || waitpid(child, &status, 0) != child ||
            !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            std::fprintf(stderr, "sim_startup: %s --seconds 0 did not run to the end\n", program);
            posix_spawn_file_actions_destroy(&quiet);
            return;
        }
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    posix_spawn_file_actions_destroy(&quiet);
    std::nth_element(ms.begin(), ms.begin() + kRuns / 2, ms.end());
    std::printf("figure sim_startup_ms %.1f ms\n", ms[kRuns / 2]);
}

}  // namespace

int main() {
    GameData data;
    if (auto fault = data.Load(DataFolder(COINBOARD_DATA_DIR))) {
        std::fprintf(stderr, "%s\n", fault->Text().c_str());
        return 1;
    }
    FrameCost(data);
    SteadyStateAllocations(data);
    SimSpeedup(data);
    SimStartup();
    return 0;
}
