// Frame time of what a player sees, in a 540 x 960 window with Mesa's
// software GL: the start-up scene's title card, then the game scene of a new
// player once the first tap has taken the start screen away. Each frame is
// the engine's frame, the GL drawing of its list, the swap and a wait for
// the GL work to finish, without vsync. Without a display the program runs
// itself again under xvfb-run.
#include <unistd.h>

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "core/GameDirector.h"
#include "platform/backends/desktop/DesktopWindow.h"
#include "platform/data/DataFolder.h"
#include "platform/engine/Engine.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/services/Log.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/MemoryBackend.h"
#include "scenes/GameData.h"
#include "scenes/GameScene.h"
#include "scenes/StartupScene.h"

namespace {

constexpr int kFramesPerPhase = 150;
constexpr int kMostFramesToTheGame = 900;  // the title card lasts about five seconds
constexpr math::Vec2 kBoardPoint{270.0f, 625.0f};  // window pixels over the board, off the UI

double MedianMilliseconds(std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

double FrameMilliseconds(Engine& engine, DesktopWindow& window, GlRenderer& gl) {
    const Uint64 start = SDL_GetPerformanceCounter();
    window.Poll(engine.input(), engine.ui().textEntry());
    engine.RunFrame(1.0f / 60.0f);
    gl.Draw(engine.renderer().drawList(), window.drawableSize());
    window.Present();
    glFinish();
    const Uint64 end = SDL_GetPerformanceCounter();
    return 1000.0 * static_cast<double>(end - start) / static_cast<double>(SDL_GetPerformanceFrequency());
}

// Median ms per frame over `count` frames of 1/60 s.
double TimeFrames(Engine& engine, DesktopWindow& window, GlRenderer& gl, int count) {
    std::vector<double> samples;
    for (int i = 0; i < count; ++i) samples.push_back(FrameMilliseconds(engine, window, gl));
    return MedianMilliseconds(samples);
}

}  // namespace

int main(int, char** argv) {
    if (std::getenv("DISPLAY") == nullptr) {
        execlp("xvfb-run", "xvfb-run", "-a", "-s", "-screen 0 1280x1024x24", argv[0], static_cast<char*>(nullptr));
        std::fprintf(stderr, "no display and no xvfb-run (Debian package xvfb)\n");
        return 1;
    }
    Log log;
    const DataFolder folder(COINBOARD_DATA_DIR);
    GameData data;
    if (auto fault = data.Load(folder)) {
        std::fprintf(stderr, "%s\n", fault->Text().c_str());
        return 1;
    }
    const LoadResult<StartupSceneData> startup = folder.Load<StartupSceneData>(kStartupFile);
    if (!startup) {
        std::fprintf(stderr, "%s\n", startup.error().Text().c_str());
        return 1;
    }
    DesktopWindow window({.title = "render benchmark", .vsync = false}, log);
    if (!window.IsOpen()) return 1;
    double titleCard = 0.0;
    double board = 0.0;
    {
        Engine engine(std::make_unique<KeyValueStore>(std::make_unique<MemoryBackend>()), log);
        GlRenderer gl(log);
        RegisterGameScene(engine, data);
        RegisterStartupScene(engine, startup.value());
        engine.LoadScene(kStartupSceneIndex);
        titleCard = TimeFrames(engine, window, gl, kFramesPerPhase);  // the title card is on screen for 2.5 s of it
        for (int i = 0; i < kMostFramesToTheGame && GameDirector::instance() == nullptr; ++i) {
            FrameMilliseconds(engine, window, gl);
        }
        if (GameDirector::instance() == nullptr) {
            std::fprintf(stderr, "the game scene did not load\n");
            return 1;
        }
        TimeFrames(engine, window, gl, 30);  // the shop fades in
        engine.input().Queue(Input::EventKind::Down, kBoardPoint);
        engine.input().Queue(Input::EventKind::Up, kBoardPoint);
        TimeFrames(engine, window, gl, 30);  // the start screen goes
        board = TimeFrames(engine, window, gl, kFramesPerPhase);
    }
    std::printf("figure render_frame_ms %.2f ms\n", board);
    std::printf("figure render_title_card_frame_ms %.2f ms\n", titleCard);
    return 0;
}
