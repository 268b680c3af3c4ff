// coinboard-sim: runs the game scene on the headless engine as fast as it
// can, for --seconds of unscaled frame time, played by --autoplay or by a
// --script file (or a recorded session, --replay), and prints one JSON line
// of what happened. Output it cannot write (the series, the level
// notifications, stdout) stops it with one line on stderr and status 1.
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <variant>

#include <CLI/CLI.hpp>

#include "apps/coinboard-sim/Autoplayer.h"
#include "apps/coinboard-sim/FiniteRange.h"
#include "apps/coinboard-sim/GameScreen.h"
#include "apps/coinboard-sim/HumanPlayer.h"
#include "apps/coinboard-sim/SeriesWriter.h"
#include "apps/coinboard-sim/MoneyLedger.h"
#include "apps/coinboard-sim/PeakMemory.h"
#include "apps/coinboard-sim/ScriptPlayer.h"
#include "apps/coinboard-sim/SimScript.h"
#include "apps/coinboard-sim/SimStats.h"
#include "apps/coinboard-sim/StepCounter.h"
#include "apps/coinboard-sim/UiDump.h"
#include "apps/session/SessionControl.h"
#include "core/CoinCountManager.h"
#include "core/GameDirector.h"
#include "platform/backends/headless/HeadlessEngine.h"
#include "platform/services/PublisherEventFile.h"
#include "platform/store/FileStore.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/RectTransform.h"
#include "presentation/CameraProfileFile.h"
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
    std::string uiDump;  // empty: none
    std::string events;  // empty: beside the store file, or none without one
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
    // The casts match %lld whatever type the counts have. Without a ledger the line still says 0
    // breaks, so a zero there can also mean that nothing was checked.
    std::fprintf(stderr, "progress sim_seconds=%.0f peak_rss_kb=%lld%s ledger_breaks=%lld\n", simSeconds,
                 static_cast<long long>(PeakResidentKb()), heap.c_str(),
                 static_cast<long long>(ledger ? ledger->breaks() : 0));
}

// Where the level notifications go: --events, else events.jsonl beside the
// store file, else nowhere (a store in memory keeps nothing either).
std::optional<std::filesystem::path> EventsFile(const Options& options) {
    if (!options.events.empty()) return options.events;
    if (!options.store.empty()) return PublisherEventsBeside(options.store);
    return std::nullopt;
}

// One line per control a script can name, with the panel it sits on.
void ListControls() {
    for (const ScreenControl& control : GameScreen::Controls())
        std::printf("%-24.*s %.*s\n", static_cast<int>(control.name.size()), control.name.data(),
                    static_cast<int>(control.panel.size()), control.panel.data());
}

int Refuse(const std::string& fault) {
    std::fprintf(stderr, "coinboard-sim: %s\n", fault.c_str());
    return 1;
}

int Run(const Options& options, std::vector<ScriptAction> actions) {
    GameData data;
    if (auto fault = data.Load(DataFolder(options.dataDir))) {
        std::fprintf(stderr, "%s\n", fault->Text().c_str());
        return 1;
    }
    data.cameraProfilesFile = std::make_unique<CameraProfileFile>(DataFolder(options.dataDir));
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
    const std::optional<std::filesystem::path> eventsPath = EventsFile(options);
    // A file asked for by --events is output of the run: losing a line of it
    // stops the run with the sim's own line. The one beside the store is the
    // game's, which says so in the log and plays on, as it does in the window.
    const bool eventsAskedFor = !options.events.empty();
    Log eventsLog(!eventsAskedFor);
    std::unique_ptr<PublisherEventFile> events;  // outlives the engine that records into it
    if (eventsPath) events = std::make_unique<PublisherEventFile>(*eventsPath, eventsLog);
    HeadlessEngine headless(std::move(store), options.frameDt);
    if (events) headless.engine().publisherSdk().AttachEventLog(*events);
    headless.engine().random().Seed(options.seed);
    if (session && !session->Begin(headless.engine(), kGameSceneIndex, std::nullopt)) return 1;
    headless.engine().SetRenderingEnabled(false);  // nobody watches
    headless.audioRecorder().StopKeeping();        // nor listens
    SimStats stats;
    std::unique_ptr<SeriesWriter> series;  // only when asked for: it looks at the game after every frame
    if (!options.series.empty()) {
        auto opened = SeriesWriter::Open(options.series, stats);
        if (auto* fault = std::get_if<std::string>(&opened)) return Refuse(*fault);
        series = std::get<std::unique_ptr<SeriesWriter>>(std::move(opened));
    }
    const auto lostEvents = [&] { return eventsAskedFor && events->HasLostEvents(); };
    const std::string eventsFault = eventsPath ? "cannot write the level notifications to " + eventsPath->string() : "";
    RegisterGameScene(headless.engine(), data);
    headless.engine().LoadScene(kGameSceneIndex);
    // Opened before the first frame, so the new player's grant is booked too.
    std::unique_ptr<MoneyLedger> ledger;
    if (options.ledger) ledger = std::make_unique<MoneyLedger>(*GameDirector::instance()->coinCountManager);
    StepCounter& counter = headless.scene().Create("SimStepCounter").AddComponent<StepCounter>();
    headless.RunFrame();
    if (lostEvents()) return Refuse(eventsFault);
    stats.Begin();
    if (series) series->Begin();

    const auto progressFrames =
        options.progressEvery > 0.0f ? static_cast<std::int64_t>(options.progressEvery / options.frameDt + 0.5) : 0;

    GameScreen screen(headless);
    std::optional<Autoplayer> autoplayer;
    std::optional<HumanPlayer> human;
    if (options.autoplay && options.strategy == AutoplayStrategy::Human)
        human.emplace(screen, options.seed);
    else if (options.autoplay)
        autoplayer.emplace(screen, options.strategy, options.seed);
    ScriptPlayer script(screen, std::move(actions), stderr);
    const auto start = std::chrono::steady_clock::now();
    const auto frames = session && session->frames() ? *session->frames()
                                                     : static_cast<std::int64_t>(options.seconds / options.frameDt + 0.5);
    for (std::int64_t frame = 1; frame < frames; ++frame) {
        const float now = static_cast<float>(static_cast<double>(frame) * options.frameDt);
        if (autoplayer) autoplayer->Act(now);
        if (human) human->Act(now);
        if (!script.Act(now)) return Refuse(script.fault());
        headless.RunFrame();
        if (series && !series->AfterFrame(headless.clock().unscaledTime())) return Refuse(series->fault());
        if (lostEvents()) return Refuse(eventsFault);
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
    if (!options.uiDump.empty())
        if (auto fault = screen.Dump().Write(options.uiDump)) return Refuse(*fault);
    headless.engine().store().Save();
    if (series && !series->Close()) return Refuse(series->fault());
    const SimSummary summary{.simSeconds = static_cast<double>(headless.clock().unscaledTime()),
                             .frames = headless.clock().frameCount(),
                             .physicsSteps = counter.steps(),
                             .wallSeconds = wall.count()};
    std::string json = stats.Json(summary);
    if (ledger) json.insert(json.size() - 1, ", \"ledger\": " + ledger->Json());
    if (std::printf("%s\n", json.c_str()) < 0 || std::fflush(stdout) != 0)
        return Refuse(std::string("cannot write the result to stdout: ") + std::strerror(errno));
    const int sessionStatus = session ? session->End(headless.engine(), json) : 0;
    return ledger && ledger->breaks() > 0 ? 2 : sessionStatus;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Runs the game scene headless and prints what happened as one JSON line.", "coinboard-sim"};
    Options options;
    app.add_option("--seconds", options.seconds, "unscaled seconds of frames to simulate")
        ->check(FiniteRange(0.0f, 1.0e6f))
        ->capture_default_str();
    auto* autoplay = app.add_flag("--autoplay", options.autoplay, "let the sim's player play (--strategy says which)");
    std::map<std::string, AutoplayStrategy> strategies;
    for (const NamedStrategy& named : kAutoplayStrategies) strategies.emplace(named.name, named.strategy);
    app.add_option("--strategy", options.strategy,
                   "who plays with --autoplay: the sim's own player, choosing what to buy by cheapest or "
                   "save-for-merges, or human, a model of a new person (see the README)")
        ->transform(CLI::CheckedTransformer(strategies))
        ->default_str(std::string(kAutoplayStrategies.front().name))
        ->needs(autoplay);
    app.add_option("--series", options.series, "write one JSON line per simulated second to this file");
    app.add_option("--script", options.script, "a file of timed presses, taps and typing (see the README)")
        ->check(CLI::ExistingFile)
        ->excludes(autoplay);
    app.add_option("--store", options.store, "the store file (default: in memory)");
    app.add_option("--ui-dump", options.uiDump, "write the visible UI as JSON to this file at the end (see the README)");
    app.add_option("--events", options.events,
                   "append the publisher SDK's level notifications to this file (default: events.jsonl beside the "
                   "store file; none with the store in memory)");
    bool listControls = false;
    app.add_flag("--list-controls", listControls, "list the controls a script can name, with their panels, and exit");
    app.add_option("--data-dir", options.dataDir, "the folder of designer data")->capture_default_str();
    app.add_option("--seed", options.seed, "seed of the shared random generator")->capture_default_str();
    app.add_option("--frame-dt", options.frameDt, "unscaled seconds per frame")
        ->check(FiniteRange(0.001f, 0.5f))
        ->capture_default_str();
    app.add_flag("--ledger", options.ledger,
                 "book every change of the money by its source and check the money against the books each frame; "
                 "a break exits with status 2");
    app.add_option("--progress-every", options.progressEvery,
                   "write a progress line (peak memory, ledger breaks) to stderr every this many seconds")
        ->check(FiniteRange(0.0f, 1.0e6f));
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
    if (listControls) {
        ListControls();
        return 0;
    }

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
    return Run(options, std::move(actions));
}
