// coinboard-sim: runs the game scene on the headless engine as fast as it
// can, for --seconds of unscaled frame time, played by --autoplay or by a
// --script file (or a recorded session, --replay), and prints one JSON line
// of what happened.
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <variant>

#include <CLI/CLI.hpp>

#include "apps/coinboard-sim/Autoplayer.h"
#include "apps/coinboard-sim/GameScreen.h"
#include "apps/coinboard-sim/SeriesWriter.h"
#include "apps/coinboard-sim/MoneyLedger.h"
#include "apps/coinboard-sim/PeakMemory.h"
#include "apps/coinboard-sim/SimScript.h"
#include "apps/coinboard-sim/SimStats.h"
#include "apps/coinboard-sim/StepCounter.h"
#include "apps/session/SessionControl.h"
#include "core/CoinCountManager.h"
#include "core/GameDirector.h"
#include "platform/backends/headless/HeadlessEngine.h"
#include "platform/store/FileStore.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/RectTransform.h"
#include "scenes/GameData.h"
#include "scenes/GameScene.h"

namespace {

struct Options {
    float seconds = 60.0f;
    bool autoplay = false;
    AutoplayStrategy strategy = AutoplayStrategy::Cheapest;
    std::string series;  // empty: none
    std::string record;  // session files; empty: none
    std::string replay;
    std::string script;
    std::string store;  // empty: in memory
    std::string dataDir = COINBOARD_DATA_DIR;
    std::int32_t seed = 1;
    float frameDt = 1.0f / 60.0f;
    bool ledger = false;
    float progressEvery = 0.0f;  // 0: no progress lines
};

// One stderr line of how far the run is, for long soaks; live_heap_kb only
// in a build that counts it.
void ReportProgress(double simSeconds, const MoneyLedger* ledger) {
    std::string heap;
    if (const std::optional<std::int64_t> kb = LiveHeapKb()) {
        heap = " live_heap_kb=" + std::to_string(*kb);
    }
    std::fprintf(stderr, "progress sim_seconds=%.0f peak_rss_kb=%lld%s ledger_breaks=%lld\n", simSeconds,
                 static_cast<long long>(PeakResidentKb()), heap.c_str(),
                 static_cast<long long>(ledger ? ledger->breaks() : 0));
}

// Delivers the script's actions that are due by `seconds`; false after a
// press of a control the screen does not have (written to stderr).
bool Deliver(const std::vector<ScriptAction>& actions, std::size_t& next, float seconds, GameScreen& screen) {
    while (next < actions.size() && actions[next].seconds <= seconds) {
        const ScriptAction& action = actions[next++];
        if (action.tap) {
            screen.Touch(screen.FromCanvas(*action.tap));
            continue;
        }
        const RectTransform* control = screen.Control(action.control);
        if (control == nullptr) {
            std::fprintf(stderr, "coinboard-sim: script line %d: the game screen has no control \"%s\"\n", action.line,
                         action.control.c_str());
            return false;
        }
        screen.Touch(GameScreen::CentreOf(*control));
    }
    return true;
}

int Run(const Options& options, const std::vector<ScriptAction>& actions) {
    GameData data;
    if (auto fault = data.Load(DataFolder(options.dataDir))) {
        std::fprintf(stderr, "%s\n", fault->Text().c_str());
        return 1;
    }
    std::unique_ptr<SessionControl> session;
    if (!options.record.empty() || !options.replay.empty()) {
        auto opened =
            SessionControl::Open("coinboard-sim", options.record, options.replay, options.dataDir, kGameSceneIndex);
        if (auto* fault = std::get_if<std::string>(&opened)) {
            std::fprintf(stderr, "coinboard-sim: %s\n", fault->c_str());
            return 1;
        }
        session = std::get<std::unique_ptr<SessionControl>>(std::move(opened));
    }
    Log storeLog;
    std::unique_ptr<KeyValueStore> store = session ? session->ReplayStore() : nullptr;
    if (!store && !options.store.empty()) {
        store = OpenFileStore(options.store, storeLog);
        if (!store) return 1;  // the log said why
    }
    HeadlessEngine headless(std::move(store), options.frameDt);
    headless.engine().random().Seed(options.seed);
    if (session && !session->Begin(headless.engine(), kGameSceneIndex, std::nullopt)) return 1;
    headless.engine().SetRenderingEnabled(false);  // nobody watches
    headless.audioRecorder().StopKeeping();        // nor listens
    SimStats stats;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> seriesFile(nullptr, &std::fclose);
    std::unique_ptr<SeriesWriter> series;  // only when asked for: it looks at the game after every frame
    if (!options.series.empty()) {
        seriesFile.reset(std::fopen(options.series.c_str(), "w"));
        if (!seriesFile) {
            std::fprintf(stderr, "coinboard-sim: cannot write the series to %s\n", options.series.c_str());
            return 1;
        }
        series = std::make_unique<SeriesWriter>(seriesFile.get(), stats);
    }
    RegisterGameScene(headless.engine(), data);
    headless.engine().LoadScene(kGameSceneIndex);
    // Opened before the first frame, so the new player's grant is booked too.
    std::unique_ptr<MoneyLedger> ledger;
    if (options.ledger) ledger = std::make_unique<MoneyLedger>(*GameDirector::instance()->coinCountManager);
    StepCounter& counter = headless.scene().Create("SimStepCounter").AddComponent<StepCounter>();
    headless.RunFrame();
    stats.Begin();
    if (series) series->Begin();

    const auto progressFrames =
        options.progressEvery > 0.0f ? static_cast<std::int64_t>(options.progressEvery / options.frameDt + 0.5) : 0;

    GameScreen screen(headless);
    Autoplayer player(screen, options.strategy, options.seed);
    std::size_t next = 0;
    const auto start = std::chrono::steady_clock::now();
    const auto frames = session && session->frames() ? *session->frames()
                                                     : static_cast<std::int64_t>(options.seconds / options.frameDt + 0.5);
    for (std::int64_t frame = 1; frame < frames; ++frame) {
        const float now = static_cast<float>(static_cast<double>(frame) * options.frameDt);
        if (options.autoplay) player.Act(now);
        if (!Deliver(actions, next, now, screen)) return 1;
        headless.RunFrame();
        if (series) series->AfterFrame(headless.clock().unscaledTime());
        if (ledger) ledger->Check(headless.clock().unscaledTime());
        if (progressFrames > 0 && frame % progressFrames == 0) {
            ReportProgress(headless.clock().unscaledTime(), ledger.get());
        }
    }
    // The run's last frame has its line too, so a soak's log ends on its final peak.
    if (progressFrames > 0 && (frames - 1) % progressFrames != 0) {
        ReportProgress(headless.clock().unscaledTime(), ledger.get());
    }
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
    headless.engine().store().Save();
    const SimSummary summary{.simSeconds = static_cast<double>(headless.clock().unscaledTime()),
                             .frames = headless.clock().frameCount(),
                             .physicsSteps = counter.steps(),
                             .wallSeconds = wall.count()};
    std::string json = stats.Json(summary);
    if (ledger) json.insert(json.size() - 1, ", \"ledger\": " + ledger->Json());
    std::printf("%s\n", json.c_str());
    const int sessionStatus = session ? session->End(headless.engine(), json) : 0;
    return ledger && ledger->breaks() > 0 ? 2 : sessionStatus;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Runs the game scene headless and prints what happened as one JSON line.", "coinboard-sim"};
    Options options;
    app.add_option("--seconds", options.seconds, "unscaled seconds of frames to simulate")
        ->check(CLI::Range(0.0f, 1.0e6f))
        ->capture_default_str();
    auto* autoplay = app.add_flag("--autoplay", options.autoplay, "let the sim's own player play");
    std::map<std::string, AutoplayStrategy> strategies;
    for (const NamedStrategy& named : kAutoplayStrategies) strategies.emplace(named.name, named.strategy);
    app.add_option("--strategy", options.strategy, "how the autoplay player chooses what to buy (see the README)")
        ->transform(CLI::CheckedTransformer(strategies))
        ->default_str(std::string(kAutoplayStrategies.front().name))
        ->needs(autoplay);
    app.add_option("--series", options.series, "write one JSON line per simulated second to this file");
    app.add_option("--script", options.script, "a file of timed presses and taps (see the README)")
        ->check(CLI::ExistingFile)
        ->excludes(autoplay);
    app.add_option("--store", options.store, "the store file (default: in memory)");
    app.add_option("--data-dir", options.dataDir, "the folder of designer data")->capture_default_str();
    app.add_option("--seed", options.seed, "seed of the shared random generator")->capture_default_str();
    app.add_option("--frame-dt", options.frameDt, "unscaled seconds per frame")
        ->check(CLI::Range(0.001f, 0.5f))
        ->capture_default_str();
    app.add_flag("--ledger", options.ledger,
                 "book every change of the money by its source and check the money against the books each frame; "
                 "a break exits with status 2");
    app.add_option("--progress-every", options.progressEvery,
                   "write a progress line (peak memory, ledger breaks) to stderr every this many seconds")
        ->check(CLI::Range(0.0f, 1.0e6f));
    auto* record = app.add_option("--record", options.record, "record the run into this session file");
    app.add_option("--replay", options.replay, "play back a session file from --record and check that it reproduces")
        ->check(CLI::ExistingFile)
        ->excludes(autoplay)
        ->excludes(record)
        ->excludes(app.get_option("--script"))
        ->excludes(app.get_option("--store"))
        ->excludes(app.get_option("--seconds"))
        ->excludes(app.get_option("--seed"));
    CLI11_PARSE(app, argc, argv);

    std::vector<ScriptAction> actions;
    if (!options.script.empty()) {
        std::ifstream file(options.script);
        std::stringstream text;
        text << file.rdbuf();
        auto parsed = ParseScript(text.str());
        if (auto* fault = std::get_if<std::string>(&parsed)) {
            std::fprintf(stderr, "coinboard-sim: %s: %s\n", options.script.c_str(), fault->c_str());
            return 1;
        }
        actions = std::get<std::vector<ScriptAction>>(std::move(parsed));
    }
    return Run(options, actions);
}
