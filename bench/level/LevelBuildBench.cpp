// Build time of level 50 of the shipped designer data (segments, ground and
// decoration), median of 20 builds, beside a peer: copying the same segment
// templates under a root without expanding plans, aligning elements, laying
// ground or decorating.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "level/LevelBuilderData.h"
#include "level/LevelManager.h"
#include "level/Segment.h"
#include "platform/backends/headless/HeadlessEngine.h"
#include "platform/scene/Object.h"

namespace {

constexpr int kLevel = 50;
constexpr int kBuilds = 20;

// The samples come by value, so sorting leaves the caller's vector in order. With 20 builds, index
// 10 is the eleventh smallest, the upper of the two middle values. An empty vector would be read
// out of range.
double MedianMilliseconds(std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

template <typename Work>
double Milliseconds(Work&& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main() {
    LevelBuilderData data;
    if (auto fault = data.Load(DataFolder(COINBOARD_DATA_DIR))) {
        std::fprintf(stderr, "%s\n", fault->Text().c_str());
        return 1;
    }
    HeadlessEngine headless;
    // Registered before anything is built, because the peer's Copy further down looks segments up
    // by name in this same library.
    data.RegisterTemplates(headless.engine().templates());
    LevelManager& manager = data.CreateLevelManager(headless.scene());
    manager.levelNo = kLevel;

    std::vector<double> builds;
    std::vector<std::string> templates;
    for (int i = 0; i < kBuilds; ++i) {
        builds.push_back(Milliseconds([&] { manager.SetUpLevel(); }));
        // Only the last build's names survive the loop; without this the peer would copy the
        // segments of all 20 builds in each sample.
        templates.clear();
        for (const Transform* child : manager.levelObject()->transform().children()) {
            if (child->object().GetComponent<Segment>() == nullptr) continue;
            const std::string& name = child->object().name();
            // Cuts the object's name at its last space to get the template name: "Long Ramp 3"
            // gives "Long Ramp". A name without a space stays whole.
            templates.push_back(name.substr(0, name.rfind(' ')));
        }
        manager.CleanUpLevel();
        // Clean-up and the frame after it run outside the timed lambda, so neither counts towards
        // the build.
        headless.RunFrame();
    }
    std::vector<double> copies;
    for (int i = 0; i < kBuilds; ++i) {
        // The root is made before the clock starts, so a sample holds the copies alone.
        Object& root = headless.scene().Create("Copies");
        copies.push_back(Milliseconds([&] {
            for (const std::string& name : templates)
                headless.engine().templates().Copy(name, headless.scene(), &root.transform());
        }));
        headless.scene().Destroy(root);
        headless.RunFrame();
    }
    std::printf("level %d: %zu segments\n", kLevel, templates.size());
    std::printf("figure level_build_ms %.3f ms\n", MedianMilliseconds(builds));
    std::printf("figure level_template_copies_ms %.3f ms\n", MedianMilliseconds(copies));
    return 0;
}
