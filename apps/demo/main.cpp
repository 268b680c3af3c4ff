// The demo front end: runs a small scene headless and prints what it did.
// The store keeps how many times the demo has run.
#include <CLI/CLI.hpp>
#include <cmath>
#include <cstdio>

#include "apps/demo/Narrator.h"
#include "apps/demo/Turntable.h"
#include "platform/backends/headless/HeadlessEngine.h"
#include "platform/store/FileStore.h"

namespace {

// Builds a turning board with eight markers around it and a narrator that watches the turntable
// and the first marker.
void BuildDemoScene(Scene& scene) {
    Object& board = scene.Create("Board");
    auto& turntable = board.AddComponent<Turntable>();
    Transform* firstMarker = nullptr;
    for (int i = 0; i < 8; ++i) {
        // Markers stand 45 degrees apart on a circle of radius 3: index 0 lands at (0, 0, 3) and
        // index 2, at 90 degrees, at about (3, 0, 0).
        const float angle = glm::radians(45.0f * static_cast<float>(i));
        // Being children of the board, the markers turn with it although their local positions
        // stay fixed.
        Object& marker = scene.Create("Slot" + std::to_string(i), &board.transform());
        marker.transform().SetLocalPosition({3.0f * std::sin(angle), 0.0f, 3.0f * std::cos(angle)});
        if (!firstMarker) firstMarker = &marker.transform();
    }
    auto& narrator = scene.Create("Narrator").AddComponent<Narrator>();
    narrator.turntable = &turntable;
    narrator.marker = firstMarker;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Coin Board demo: a headless run of a small scene"};
    float seconds = 5.0f;
    std::string storePath = DefaultStorePath().string();
    app.add_option("--seconds", seconds, "real seconds to run, in frames of 1/60 s")->check(CLI::Range(0.0f, 3600.0f));
    app.add_option("--store", storePath, "the store file")->capture_default_str();
    CLI11_PARSE(app, argc, argv);

    Log log;
    std::unique_ptr<KeyValueStore> opened = OpenFileStore(storePath, log);
    if (!opened) return 1;  // the log said why
    HeadlessEngine headless(std::move(opened));
    KeyValueStore& store = headless.engine().store();
    // A store without the key counts as 0 earlier runs, so the first run prints 1.
    const std::int32_t runs = store.GetInt("DemoRuns", 0) + 1;
    store.SetInt("DemoRuns", runs);
    // Saved before the scene runs, so the count includes this run even if it is interrupted. A
    // failed save is only mentioned in the output; the demo carries on.
    const bool saved = store.Save();
    std::printf("demo run %d (store %s%s)\n", runs, storePath.c_str(), saved ? "" : ", not saved");

    headless.engine().RegisterScene(1, BuildDemoScene);
    headless.engine().LoadScene(1);
    headless.RunSeconds(seconds);
    std::printf("ran %lld frames: %.2f s real, %.2f s game\n", static_cast<long long>(headless.clock().frameCount()),
                headless.clock().unscaledTime(), headless.clock().time());
    return 0;
}
