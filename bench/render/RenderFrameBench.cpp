// Frame time of the demo scene in a 540 x 960 window with Mesa's software
// GL: each frame is the engine's frame, the GL drawing of its list, the
// swap and a wait for the GL work to finish, without vsync. Without a
// display the program runs itself again under xvfb-run.
#include <unistd.h>

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "apps/coinboard/DemoAssets.h"
#include "apps/coinboard/DemoScene.h"
#include "platform/backends/desktop/DesktopWindow.h"
#include "platform/engine/Engine.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/services/Log.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/MemoryBackend.h"

namespace {

constexpr int kFramesPerPhase = 150;

double MedianMilliseconds(std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

// Median ms per frame over `count` frames of 1/60 s.
double TimeFrames(Engine& engine, DesktopWindow& window, GlRenderer& gl, int count) {
    std::vector<double> samples;
    for (int i = 0; i < count; ++i) {
        const Uint64 start = SDL_GetPerformanceCounter();
        window.Poll(engine.input(), engine.ui().textEntry());
        engine.RunFrame(1.0f / 60.0f);
        gl.Draw(engine.renderer().drawList(), window.drawableSize());
        window.Present();
        glFinish();
        const Uint64 end = SDL_GetPerformanceCounter();
        samples.push_back(1000.0 * static_cast<double>(end - start) / static_cast<double>(SDL_GetPerformanceFrequency()));
    }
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
    DesktopWindow window({.title = "render benchmark", .vsync = false}, log);
    if (!window.IsOpen()) return 1;
    const DemoAssets assets;
    double titleCard = 0.0;
    double board = 0.0;
    {
        Engine engine(std::make_unique<KeyValueStore>(std::make_unique<MemoryBackend>()), log);
        GlRenderer gl(log);
        engine.RegisterScene(1, [&](Scene& scene) { BuildDemoScene(scene, assets); });
        engine.LoadScene(1);
        titleCard = TimeFrames(engine, window, gl, kFramesPerPhase);  // the intro is on screen for 2 s
        TimeFrames(engine, window, gl, 60);                            // its fade
        board = TimeFrames(engine, window, gl, kFramesPerPhase);
    }
    std::printf("figure render_frame_ms %.2f ms\n", board);
    std::printf("figure render_title_card_frame_ms %.2f ms\n", titleCard);
    return 0;
}
