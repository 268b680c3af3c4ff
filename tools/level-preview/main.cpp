// level-preview --level N [--data-dir D] [--png FILE]: builds level N of the
// designer data headless, as the game scene's level builder would (the data
// folder's override switch included: an active profile's sequence and theme
// are used), and prints what the build made as JSON (see LevelReport.h).
// With --png it also draws the level from above into FILE (needs a display;
// works under Xvfb). Exits 1 on a data fault or when FILE cannot be written,
// with one line on stderr.
#include <cstdio>
#include <string>

#include <CLI/CLI.hpp>
#include <SDL.h>

#include "level/LevelBuilderData.h"
#include "level/LevelDataError.h"
#include "level/LevelManager.h"
#include "platform/backends/desktop/DesktopLoop.h"
#include "platform/backends/desktop/DesktopWindow.h"
#include "platform/backends/headless/HeadlessEngine.h"
#include "platform/render/Camera.h"
#include "platform/render/DirectionalLight.h"
#include "platform/scene/Object.h"
#include "platform/store/MemoryBackend.h"
#include "tools/level-preview/LevelReport.h"
#include "tools/level-preview/TopDownView.h"

namespace {

constexpr math::Vec2 kPicturePixels{540.0f, 960.0f};

void AddLight(Scene& scene) {
    Object& light = scene.Create("Preview Light");
    light.AddComponent<DirectionalLight>();
    light.transform().SetEulerAngles({60.0f, 30.0f, 0.0f});
}

int DrawPicture(int levelNo, const LevelBuilderData& data, const std::string& file) {
    Log log;
    DesktopWindow window({.title = "Level preview",
                          .width = static_cast<int>(kPicturePixels.x),
                          .height = static_cast<int>(kPicturePixels.y),
                          .vsync = false},
                         log);
    if (!window.IsOpen()) return 1;
    Engine engine(std::make_unique<KeyValueStore>(std::make_unique<MemoryBackend>()), log);
    data.RegisterTemplates(engine.templates());
    LevelManager& manager = data.CreateLevelManager(engine.scene());
    manager.levelNo = levelNo;
    manager.SetUpLevel();
    Camera& camera = engine.scene().Create("Preview Camera").AddComponent<Camera>();
    FrameLevel(camera, *manager.levelObject(), kPicturePixels);
    AddLight(engine.scene());
    DesktopLoop loop(engine, window, log);
    return loop.Run({.frames = 3, .screenshot = file});
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app("Builds one level of the designer data and prints what it holds as JSON.", "level-preview");
    int levelNo = 1;
    std::string dataDir = COINBOARD_DATA_DIR;
    std::string png;
    app.add_option("--level", levelNo, "the level number")->required();
    app.add_option("--data-dir", dataDir, "the folder of designer data")->capture_default_str();
    app.add_option("--png", png, "also draw the level from above into this PNG file");
    CLI11_PARSE(app, argc, argv);

    LevelBuilderData data;
    if (auto fault = data.Load(DataFolder(dataDir))) {
        std::fprintf(stderr, "%s\n", fault->Text().c_str());
        return 1;
    }
    try {
        HeadlessEngine headless;
        data.RegisterTemplates(headless.engine().templates());
        LevelManager& manager = data.CreateLevelManager(headless.scene());
        manager.levelNo = levelNo;
        manager.SetUpLevel();
        std::printf("%s\n", DescribeLevel(manager).dump(2).c_str());
    } catch (const LevelDataError& fault) {
        std::fprintf(stderr, "%s\n", fault.what());
        return 1;
    }
    if (png.empty()) return 0;
    const int status = DrawPicture(levelNo, data, png);
    SDL_Quit();  // after the window has gone
    return status;
}
