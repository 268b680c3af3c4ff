/*
 * Builds levels from data folders without a display, then checks the view that frames them and the
 * report that describes them. A test that needs other data edits a DataCopy, and PreviewBuild
 * loads that folder and sets up one level, whose manager goes to DescribeLevel or whose level
 * object goes to FrameLevel. Edits must be on disk before the build, because the build reads the
 * files once, in its constructor. A fault in the data makes PreviewBuild throw, so the test that
 * expects faults calls the loader itself.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "level/LevelBuilderData.h"
#include "level/LevelManager.h"
#include "level/Segment.h"
#include "platform/backends/headless/HeadlessEngine.h"
#include "platform/render/Camera.h"
#include "platform/scene/Object.h"
#include "tools/level-preview/LevelReport.h"
#include "tools/level-preview/TopDownView.h"

namespace fs = std::filesystem;

namespace {

// A copy of a data folder in a temporary folder, whose files a test may change.
class DataCopy {
public:
    // The process id keeps test processes running side by side apart, and the counter keeps copies
    // within one process apart: the third copy in process 4242 is level-preview-4242-3.
    explicit DataCopy(const fs::path& from)
        : _folder(fs::temp_directory_path() / ("level-preview-" + std::to_string(::getpid()) + "-" +
                                               std::to_string(++_copies))) {
        // A run that ended early may have left a folder under the same process id, and its files
        // would mix with the new copy.
        fs::remove_all(_folder);
        fs::copy(from, _folder, fs::copy_options::recursive);
    }
    ~DataCopy() { fs::remove_all(_folder); }
    // Two objects with one folder would both delete it, the first while the other still needs it.
    DataCopy(const DataCopy&) = delete;
    DataCopy& operator=(const DataCopy&) = delete;

    // Rewrites the whole file from the edited JSON. Both streams are temporaries that close at the
    // end of their statement, so the file is complete when the call returns. A file that is
    // missing or not JSON throws in parse.
    void Change(const std::string& file, const std::function<void(nlohmann::json&)>& change) const {
        nlohmann::json json = nlohmann::json::parse(std::ifstream(_folder / file));
        change(json);
        std::ofstream(_folder / file) << json.dump(2);
    }
    const fs::path& folder() const { return _folder; }

private:
    static inline int _copies = 0;
    fs::path _folder;
};

// One level of a data folder, built as level-preview builds it.
struct PreviewBuild {
    // The steps build on each other: the templates come from the loaded data, and the level number
    // has to be set before SetUpLevel uses it.
    PreviewBuild(const fs::path& folder, int levelNo) {
        auto fault = data.Load(DataFolder(folder));
        if (fault) throw std::runtime_error(fault->Text());
        data.RegisterTemplates(headless.engine().templates());
        manager = &data.CreateLevelManager(headless.scene());
        manager->levelNo = levelNo;
        manager->SetUpLevel();
    }

    // Declared before the engine, so it is destroyed after it and outlives the scene built from
    // it.
    LevelBuilderData data;
    HeadlessEngine headless;
    LevelManager* manager = nullptr;
};

// Steps of a 24-bit depth buffer between two view depths under the camera's clip planes.
double DepthSteps(const Camera& camera, double nearer, double farther) {
    const double n = camera.nearClip;
    const double f = camera.farClip;
    // Depth is stored by its reciprocal, 0 at the near plane and 16777215 (2^24 - 1) at the far
    // one, so steps grow coarser with distance. With planes at 1 and 101, depth 2 already lies at
    // (1 - 0.5) / (1 - 1/101) = 0.505 of the range.
    auto stored = [&](double z) { return (1.0 / n - 1.0 / z) / (1.0 / n - 1.0 / f) * 16777215.0; };
    return stored(farther) - stored(nearer);
}

// Measures along the view direction, as clip planes do, and not the straight distance: from 100
// above the ground looking straight down, a point 30 to the side has depth 100, not 104.4.
double ViewDepth(const Camera& camera, math::Vec3 point) {
    return glm::dot(point - camera.transform().position(), camera.transform().forward());
}

}  // namespace

// The road's top is at y 0 and the meadow ground's 0.05 below it: with the
// engine's default clip planes a long level's road sank into the ground.
TEST(LevelPreviewView, TheRoadStaysApartFromTheGroundInTheDepthBufferAndNothingIsClipped) {
    DataCopy tester(fs::path(COINBOARD_DATA_DIR) / "tester");
    // update merges these two keys into the profile and keeps its others.
    tester.Change("override-profiles.json", [](nlohmann::json& json) {
        json["profiles"]["Tester"].update({{"overrideLevelGenerationSettings", true}, {"segmentSequence", "Journey"}});
    });
    struct Case {
        const char* name;
        fs::path folder;
        int levelNo;
    };
    const Case cases[] = {
        {"shipped level 1", COINBOARD_DATA_DIR, 1},
        {"shipped level 5, 697 units long", COINBOARD_DATA_DIR, 5},
        {"the tester's Journey for level 40", tester.folder(), 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PreviewBuild build(c.folder, c.levelNo);
        const Object& level = *build.manager->levelObject();
        Camera& camera = build.headless.scene().Create("Camera").AddComponent<Camera>();
        FrameLevel(camera, level, {540.0f, 960.0f});

        double fewestSteps = std::numeric_limits<double>::max();
        for (const Transform* child : level.transform().children()) {
            const Segment* segment = child->object().GetComponent<Segment>();
            if (segment == nullptr) continue;
            // Both ends are measured because the steps between road and ground shrink as depth
            // grows, and the smallest count decides.
            for (math::Vec3 road : {child->position(), segment->CalculateSegmentEndTransformInfo().position}) {
                const double depth = ViewDepth(camera, road);
                fewestSteps = std::min(fewestSteps, DepthSteps(camera, depth, depth + 0.05));
            }
        }
        EXPECT_GT(fewestSteps, 1000.0) << "near " << camera.nearClip << ", far " << camera.farClip;

        const Bounds world = MeshBounds(level);
        EXPECT_LT(world.max.y - world.min.y, 20.0f) << "the level's meshes were all measured";
        // These two checks count on a view straight down, where depth depends on height alone and
        // x and z can be 0. The highest point must not lie before the near plane, nor the lowest
        // beyond the far one.
        EXPECT_LE(camera.nearClip, ViewDepth(camera, {0.0f, world.max.y, 0.0f}));
        EXPECT_GE(camera.farClip, ViewDepth(camera, {0.0f, world.min.y, 0.0f}));
    }
}

// Nothing in the game places collectables through the manager; a level has
// those its segments and spawners made, which the report used to miss.
TEST(LevelPreviewReport, CollectablesCountWhatTheBuildPlaced) {
    DataCopy withCoins(COINBOARD_DATA_DIR);
    // Replaces the spawner's whole prefab list with collectables, so each object it places is one
    // and the two counts compared below must be equal.
    withCoins.Change("levels/level-objects.json", [](nlohmann::json& json) {
        for (nlohmann::json& spawner : json["decorators"]["MeadowDecorator"]["spawners"])
            if (spawner["name"] == "Flowers") spawner["objectPrefabs"] = {"CoinPickup", "Shield"};
    });
    // The temporary build lives until the end of this statement, long enough for DescribeLevel to
    // read the manager; the JSON kept here is a value of its own.
    const nlohmann::json placed = DescribeLevel(*PreviewBuild(withCoins.folder(), 2).manager);
    EXPECT_GT(placed["collectables"].get<int>(), 0);
    EXPECT_EQ(placed["collectables"], placed["decorations"]["MeadowDecorator/Flowers"]);

    EXPECT_EQ(DescribeLevel(*PreviewBuild(COINBOARD_DATA_DIR, 2).manager)["collectables"], 0)
        << "the shipped data places none";
}

// The tester data's switch is on; its profile decides what the build takes.
TEST(LevelPreviewReport, AnActiveOverrideProfileChoosesTheSequenceAndTheTheme) {
    struct Case {
        const char* name;
        bool overrideMode;
        nlohmann::json profile;
        const char* sequence;
        const char* decorator;
    };
    // FirstSteps and MeadowDecorator are what level 1 gets with no override. A name in the profile
    // counts only with its flag, and the flags count only in override mode, which the last two
    // rows show.
    const Case cases[] = {
        {"sequence and theme",
         true,
         {{"overrideLevelGenerationSettings", true}, {"segmentSequence", "LongStraight"},
          {"overrideTheme", true}, {"theme", "Desert"}},
         "LongStraight",
         "DesertDecorator"},
        {"theme only", true, {{"overrideTheme", true}, {"theme", "Desert"}}, "FirstSteps", "DesertDecorator"},
        {"names without their flags", true, {{"segmentSequence", "LongStraight"}, {"theme", "Desert"}}, "FirstSteps",
         "MeadowDecorator"},
        {"override mode off",
         false,
         {{"overrideLevelGenerationSettings", true}, {"segmentSequence", "LongStraight"},
          {"overrideTheme", true}, {"theme", "Desert"}},
         "FirstSteps",
         "MeadowDecorator"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DataCopy tester(fs::path(COINBOARD_DATA_DIR) / "tester");
        // Assigns the whole profile instead of merging, so no key of the tester's own profile can
        // affect a row.
        tester.Change("override-profiles.json", [&](nlohmann::json& json) { json["profiles"]["Tester"] = c.profile; });
        tester.Change("override-switch.json", [&](nlohmann::json& json) { json["isInOverrideMode"] = c.overrideMode; });
        const nlohmann::json report = DescribeLevel(*PreviewBuild(tester.folder(), 1).manager);
        EXPECT_EQ(report["segmentSequence"], c.sequence);
        bool decorated = false;
        // Keys have the form decorator/spawner, such as MeadowDecorator/Flowers. rfind from
        // position 0 tests for a prefix, and the slash stops a decorator whose name merely begins
        // the same way from matching.
        for (const auto& [spawner, count] : report["decorations"].items())
            decorated = decorated || spawner.rfind(std::string(c.decorator) + "/", 0) == 0;
        EXPECT_TRUE(decorated) << report["decorations"].dump();
    }
}

TEST(LevelPreviewReport, AProfileNamingASequenceOrThemeTheDataLacksIsADataFault) {
    struct Case {
        nlohmann::json profile;
        const char* fault;
    };
    const Case cases[] = {
        {{{"overrideLevelGenerationSettings", true}, {"segmentSequence", "Marathon"}},
         "override-profiles.json: /profiles/Tester/segmentSequence: no segment sequence is named \"Marathon\""},
        {{{"overrideTheme", true}, {"theme", "Tundra"}},
         "override-profiles.json: /profiles/Tester/theme: no theme is named \"Tundra\""},
    };
    for (const Case& c : cases) {
        DataCopy tester(fs::path(COINBOARD_DATA_DIR) / "tester");
        tester.Change("override-profiles.json", [&](nlohmann::json& json) { json["profiles"]["Tester"] = c.profile; });
        LevelBuilderData data;
        const auto fault = data.Load(DataFolder(tester.folder()));
        // Has to stop the test when there is no fault, since the next line dereferences it.
        ASSERT_TRUE(fault) << c.fault;
        EXPECT_EQ(fault->Text(), c.fault);
    }
}
