// level-preview --level N [--data-dir D] [--png FILE]: builds level N of the
// designer data headless and prints what the build made as JSON: the
// sequence, each segment with its placement and size, the level length, the
// ground blocks, the decorations and the collectables made. With --png it
// also draws the level from above into FILE (needs a display; works under
// Xvfb). Exits 1 on a data fault.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include <CLI/CLI.hpp>
#include <SDL.h>
#include <nlohmann/json.hpp>

#include "core/LevelManager.h"
#include "level/LevelBuilderData.h"
#include "level/CollectableManager.h"
#include "level/LevelDataError.h"
#include "level/Segment.h"
#include "level/SegmentSequence.h"
#include "platform/backends/desktop/DesktopLoop.h"
#include "platform/backends/desktop/DesktopWindow.h"
#include "platform/render/Camera.h"
#include "platform/render/DirectionalLight.h"
#include "platform/scene/Object.h"
#include "platform/backends/headless/HeadlessEngine.h"
#include "platform/store/MemoryBackend.h"

namespace {

nlohmann::json Vector(math::Vec3 v) { return {v.x, v.y, v.z}; }

nlohmann::json Describe(const LevelManager& manager) {
    nlohmann::json segments = nlohmann::json::array();
    nlohmann::json decorations = nlohmann::json::object();
    int groundBlocks = 0;
    for (const Transform* child : manager.levelObject()->transform().children()) {
        const Object& object = child->object();
        if (object.name() == "Ground") groundBlocks = child->childCount();
        const Segment* segment = object.GetComponent<Segment>();
        if (segment == nullptr) {
            if (object.name() == "Ground") continue;
            // A decorator: its spawners and how many objects each placed.
            for (const Transform* spawner : child->children())
                decorations[object.name() + "/" + spawner->object().name()] = spawner->childCount();
            continue;
        }
        segments.push_back({{"name", object.name()},
                            {"position", Vector(child->position())},
                            {"eulerAngles", Vector(child->eulerAngles())},
                            {"width", segment->width},
                            {"length", segment->length},
                            {"height", segment->height}});
    }
    return {{"levelNo", manager.levelNo},
            {"segmentSequence", manager.segmentSequence()->name()},
            {"levelLength", manager.levelLength},
            {"segments", segments},
            {"groundBlocks", groundBlocks},
            {"decorations", decorations},
            {"collectables", manager.collectableManager->index()}};
}

// A camera above the middle of the level, far enough up to see all of it
// in a portrait picture, with the level running up the screen; and a light.
void LookFromAbove(Scene& scene, const Object& level, math::Vec2 screen) {
    math::Vec3 low(1e9f), high(-1e9f);
    for (const Transform* child : level.transform().children()) {
        low = glm::min(low, child->position());
        high = glm::max(high, child->position());
        if (const Segment* segment = child->object().GetComponent<Segment>()) {
            const TransformInfo end = segment->CalculateSegmentEndTransformInfo();
            low = glm::min(low, end.position);
            high = glm::max(high, end.position);
        }
    }
    const math::Vec3 centre = (low + high) * 0.5f;
    const float halfDepth = (high.z - low.z) * 0.5f + 8.0f;
    const float halfWidth = ((high.x - low.x) * 0.5f + 8.0f) * screen.y / screen.x;
    Camera& camera = scene.Create("Preview Camera").AddComponent<Camera>();
    camera.farClip = 5000.0f;
    const float halfFov = glm::radians(camera.fieldOfView * 0.5f);
    const float height = std::max(halfDepth, halfWidth) / std::tan(halfFov) + high.y;
    camera.transform().SetPosition({centre.x, height, centre.z});
    camera.transform().LookAt(centre, {0.0f, 0.0f, 1.0f});
    Object& light = scene.Create("Preview Light");
    light.AddComponent<DirectionalLight>();
    light.transform().SetEulerAngles({60.0f, 30.0f, 0.0f});
}

int DrawPicture(int levelNo, const LevelBuilderData& data, const std::string& file) {
    Log log;
    DesktopWindow window({.title = "Level preview", .width = 540, .height = 960, .vsync = false}, log);
    if (!window.IsOpen()) return 1;
    Engine engine(std::make_unique<KeyValueStore>(std::make_unique<MemoryBackend>()), log);
    data.RegisterTemplates(engine.templates());
    LevelManager& manager = data.CreateLevelManager(engine.scene());
    manager.levelNo = levelNo;
    manager.SetUpLevel();
    LookFromAbove(engine.scene(), *manager.levelObject(), {540.0f, 960.0f});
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
        std::printf("%s\n", Describe(manager).dump(2).c_str());
    } catch (const LevelDataError& fault) {
        std::fprintf(stderr, "%s\n", fault.what());
        return 1;
    }
    if (png.empty()) return 0;
    const int status = DrawPicture(levelNo, data, png);
    SDL_Quit();  // after the window has gone
    return status;
}
