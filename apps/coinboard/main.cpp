// The desktop front end: the demo scene in a window, or headless for a
// given time, or a fixed number of frames saved as a PNG.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <string>

#include "apps/coinboard/DemoAssets.h"
#include "apps/coinboard/DemoScene.h"
#include "platform/backends/desktop/DesktopLoop.h"
#include "platform/backends/desktop/DesktopWindow.h"
#include "platform/backends/desktop/SdlAudioDevice.h"
#include "platform/backends/headless/HeadlessEngine.h"
#include "platform/store/FileStore.h"

namespace {

constexpr int kDemoScene = 1;

int RunHeadless(const std::string& storePath, float seconds, Log& log, const DemoAssets& assets) {
    HeadlessEngine headless(OpenFileStore(storePath, log));
    headless.engine().RegisterScene(kDemoScene, [&](Scene& scene) { BuildDemoScene(scene, assets); });
    headless.engine().LoadScene(kDemoScene);
    headless.RunSeconds(seconds);
    headless.engine().store().Save();
    const DrawList& list = headless.engine().renderer().drawList();
    std::printf("ran %lld frames (%.2f s); the last drew %zu opaque meshes, %zu shadows, %zu transparent entries, "
                "%zu particles%s\n",
                static_cast<long long>(headless.clock().frameCount()), headless.clock().unscaledTime(),
                list.opaque.size(), list.shadows.size(), list.transparent.size(), list.billboards.size(),
                list.hasVideo ? " and the title card" : "");
    return 0;
}

int RunWindow(const std::string& storePath, const DesktopLoop::Options& loopOptions, Log& log,
              const DemoAssets& assets) {
    DesktopWindow window({.title = "Coin Board"}, log);
    if (!window.IsOpen()) return 1;
    Engine engine(OpenFileStore(storePath, log), log);
    engine.RegisterScene(kDemoScene, [&](Scene& scene) { BuildDemoScene(scene, assets); });
    engine.LoadScene(kDemoScene);
    SdlAudioDevice sound(engine.audio(), log);
    DesktopLoop loop(engine, window, log);
    return loop.Run(loopOptions);
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Coin Board"};
    std::string storePath = DefaultStorePath().string();
    bool headless = false;
    float seconds = 5.0f;
    std::string screenshot;
    int frames = 0;
    app.add_option("--store", storePath, "the store file")->capture_default_str();
    auto* headlessFlag = app.add_flag("--headless", headless, "run without a window for --seconds");
    app.add_option("--seconds", seconds, "real seconds to run headless, in frames of 1/60 s")
        ->check(CLI::Range(0.0f, 3600.0f))
        ->needs(headlessFlag);
    auto* screenshotOption = app.add_option("--screenshot", screenshot, "write the last frame to this PNG file")
                                 ->excludes(headlessFlag);
    app.add_option("--frames", frames, "frames of 1/60 s to run before closing (with --screenshot: before the shot)")
        ->check(CLI::Range(1, 1000000))
        ->excludes(headlessFlag);
    screenshotOption->needs(app.get_option("--frames"));
    CLI11_PARSE(app, argc, argv);

    Log log;
    const DemoAssets assets;
    if (headless) return RunHeadless(storePath, seconds, log, assets);
    const int status = RunWindow(storePath, {.frames = frames, .screenshot = screenshot}, log, assets);
    SDL_Quit();  // after every SDL user (window, sound) has gone
    return status;
}
