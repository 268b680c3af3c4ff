// The desktop front end: the intro, then the game scene, in a window; or the game
// scene headless for a given time; or a fixed number of frames saved as a PNG.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "apps/coinboard-sim/FiniteRange.h"
#include "apps/coinboard/HeadlessAutoplay.h"
#include "apps/session/SessionControl.h"
#include "platform/backends/desktop/DesktopLoop.h"
#include "platform/backends/desktop/DesktopWindow.h"
#include "platform/backends/desktop/SdlAudioDevice.h"
#include "platform/backends/headless/HeadlessEngine.h"
#include "platform/services/PublisherEventFile.h"
#include "platform/store/FileStore.h"
#include "presentation/CameraProfileFile.h"
#include "scenes/GameData.h"
#include "scenes/GameScene.h"
#include "scenes/StartupScene.h"

namespace {

// Runs the game scene without a player or window. The store moves into the engine, so the final
// save and the draw list are both reached through it.
int RunHeadless(const std::string& storePath, float seconds, Log& log, GameData& data) {
    std::unique_ptr<KeyValueStore> store = OpenFileStore(storePath, log);
    if (!store) return 1;  // the log said why
    PublisherEventFile events(PublisherEventsBeside(storePath), log);  // outlives the engine that records into it
    HeadlessEngine headless(std::move(store));
    headless.engine().publisherSdk().AttachEventLog(events);
    RegisterGameScene(headless.engine(), data);
    headless.engine().LoadScene(kGameSceneIndex);
    headless.RunSeconds(seconds);
    // Saves explicitly once the last frame is over, so changes made up to then are handed to the
    // backend before the summary is printed.
    headless.engine().store().Save();
    const DrawList& list = headless.engine().renderer().drawList();
    // The draw list still describes the last frame, because no further frame runs between the loop
    // and this line.
    std::printf("ran %lld frames (%.2f s); the last drew %zu opaque meshes, %zu shadows, %zu transparent entries, "
                "%zu particles%s\n",
                static_cast<long long>(headless.clock().frameCount()), headless.clock().unscaledTime(),
                list.opaque.size(), list.shadows.size(), list.transparent.size(), list.billboards.size(),
                list.hasVideo ? " and the title card" : "");
    return 0;
}

// The window starts at the start-up scene, as the engine would, which loads the game scene.
int RunWindow(const std::string& storePath, const DesktopLoop::Options& loopOptions, Log& log, GameData& data,
              const StartupSceneData& startup, std::optional<int> sdkReadyFrames, SessionControl* session) {
    // A replay brings its own store in memory. Without a session, or when recording, this stays
    // null and the player's file is opened instead.
    std::unique_ptr<KeyValueStore> store = session != nullptr ? session->ReplayStore() : nullptr;
    if (!store) store = OpenFileStore(storePath, log);
    if (!store) return 1;  // the log said why
    DesktopWindow window({.title = "Coin Board"}, log);
    if (!window.IsOpen()) return 1;
    PublisherEventFile events(PublisherEventsBeside(storePath), log);  // outlives the engine that records into it
    Engine engine(std::move(store), log);
    engine.publisherSdk().AttachEventLog(events);
    // Both scenes are registered before anything is loaded, because the start-up scene goes on to
    // load the game scene by itself.
    RegisterGameScene(engine, data);
    RegisterStartupScene(engine, startup);
    if (sdkReadyFrames) engine.publisherSdk().SetReadyDelayFrames(*sdkReadyFrames);
    // Begin has to come after the store is open and before LoadScene: a recording writes down the
    // starting state here, and a replay puts the recorded generator state and SDK delay in place.
    // Loading a scene first could already draw random numbers.
    if (session != nullptr && !session->Begin(engine, kStartupSceneIndex, sdkReadyFrames)) return 1;
    engine.LoadScene(session != nullptr ? session->StartScene(kStartupSceneIndex) : kStartupSceneIndex);
    // The sound device and the loop are declared after the engine and window they are given, so
    // they are destroyed before them.
    SdlAudioDevice sound(engine.audio(), log);
    DesktopLoop loop(engine, window, log);
    DesktopLoop::Options options = loopOptions;
    // A replay runs for as many frames as were recorded, whatever --frames says. A session that
    // gives no count leaves the option's value alone.
    if (session != nullptr && session->frames()) options.frames = static_cast<int>(*session->frames());
    const int status = loop.Run(options);
    // End runs even when the loop reports a failure, so a recording still gets its end record. The
    // larger status wins: a loop that returns 0 with a replay that differs, which gives 1, exits
    // with 1.
    return session != nullptr ? std::max(status, session->End(engine, "")) : status;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Coin Board"};
    std::string storePath = DefaultStorePath().string();
    std::string dataDir = COINBOARD_DATA_DIR;
    bool headless = false;
    float seconds = 5.0f;
    std::string screenshot;
    // The range check on --frames starts at 1, so 0 reaches the loop only when the option was not
    // given.
    int frames = 0;
    std::optional<int> sdkReadyFrames;
    app.add_option("--store", storePath, "the store file")->capture_default_str();
    app.add_option("--data-dir", dataDir, "the folder of designer data")->capture_default_str();
    bool tester = false;
    app.add_flag("--tester", tester,
                 "play the tester data set in the data folder's tester/: administrator and override modes on");
    auto* headlessFlag = app.add_flag("--headless", headless, "run without a window for --seconds");
    app.add_option("--seconds", seconds, "real seconds to run headless, in frames of 1/60 s")
        ->check(FiniteRange(0.0f, 3600.0f))
        ->needs(headlessFlag);
    bool autoplay = false;
    app.add_flag("--autoplay", autoplay,
                 "headless: let the sim's player play, and acknowledge each save on stdout (for the kill loop)")
        ->needs(headlessFlag);
    auto* screenshotOption = app.add_option("--screenshot", screenshot, "write the last frame to this PNG file")
                                 ->excludes(headlessFlag);
    app.add_option("--frames", frames, "frames of 1/60 s to run before closing (with --screenshot: before the shot)")
        ->check(CLI::Range(1, 1000000))
        ->excludes(headlessFlag);
    // A screenshot shows the last frame, so the run needs a frame count that says which one that
    // is.
    screenshotOption->needs(app.get_option("--frames"));
    // Kept optional so that a delay of 0 frames, which is allowed, differs from no option at all;
    // only a given value is passed to the SDK and the session.
    app.add_option("--sdk-ready-frames", sdkReadyFrames, "frames the publisher SDK takes to become ready (default 1)")
        ->check(CLI::Range(0, 1000000))
        ->excludes(headlessFlag);
    std::string recordPath;
    std::string replayPath;
    auto* record = app.add_option("--record", recordPath, "record the session in the window into this file")
                       ->excludes(headlessFlag);
    app.add_option("--replay", replayPath, "play a recorded session back in the window (the store file is not touched)")
        ->check(CLI::ExistingFile)
        ->excludes(headlessFlag)
        ->excludes(record);
    // Returns from main on a bad option and also after --help, so nothing below runs in those
    // cases.
    CLI11_PARSE(app, argc, argv);
    // Done after parsing so that the order of the options does not matter. Everything later that
    // takes the data folder, the session included, sees the tester folder.
    if (tester) dataDir = (std::filesystem::path(dataDir) / kTesterDataFolder).string();

    Log log;
    // Lives in main because the scenes are registered with a reference to it; it outlasts the
    // engines, which are local to the run functions.
    GameData data;
    if (auto fault = data.Load(DataFolder(dataDir))) {
        std::fprintf(stderr, "%s\n", fault->Text().c_str());
        return 1;
    }
    data.cameraProfilesFile = std::make_unique<CameraProfileFile>(DataFolder(dataDir));
    const LoadResult<StartupSceneData> startup = DataFolder(dataDir).Load<StartupSceneData>(kStartupFile);
    if (!startup) {
        std::fprintf(stderr, "%s\n", startup.error().Text().c_str());
        return 1;
    }
    if (headless && autoplay) return RunHeadlessAutoplay(storePath, seconds, log, data);
    if (headless) return RunHeadless(storePath, seconds, log, data);
    std::unique_ptr<SessionControl> session;
    // Both options exclude --headless and each other, so at this point at most one path is set and
    // the run is in a window.
    if (!recordPath.empty() || !replayPath.empty()) {
        // The empty last argument accepts a replay from whichever scene it started at.
        auto opened = SessionControl::Open("coinboard", recordPath, replayPath, dataDir, std::nullopt);
        if (auto* fault = std::get_if<std::string>(&opened)) {
            std::fprintf(stderr, "coinboard: %s\n", fault->c_str());
            return 1;
        }
        session = std::get<std::unique_ptr<SessionControl>>(std::move(opened));
    }
    // Only a plain pointer is lent out. The session serves as the engine's frame feed, so it stays
    // owned here until RunWindow has destroyed the engine.
    const int status = RunWindow(storePath, {.frames = frames, .screenshot = screenshot}, log, data, startup.value(),
                                 sdkReadyFrames, session.get());
    SDL_Quit();  // after every SDL user (window, sound) has gone
    return status;
}
