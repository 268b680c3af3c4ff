/*
 * Runs the shipped level data and its checks through a headless engine. A rig loads the data
 * folder and registers its templates, and the first two tests build levels from them and look at
 * the objects that appear. The other tests go after the checks: they start from data that passes,
 * spoil one value at a time, first in a library built in memory and then in a copy of the data
 * folder, and compare the location in the fault that comes back. A check therefore has to name the
 * exact place of the mistake, and not just refuse the data.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/Settings.h"
#include "level/CollectableManager.h"
#include "level/LevelDecorator.h"
#include "level/LevelObjectData.h"
#include "level/Obstacle.h"
#include "level/PlayerModelAnimator.h"
#include "level/ThemeManager.h"
#include "platform/animation/Animation.h"
#include "platform/backends/headless/HeadlessEngine.h"
#include "platform/scene/TemplateLibrary.h"

namespace {

// The engine is a member and so exists before the constructor body hands it the templates. A load
// fault is recorded with ADD_FAILURE because the ASSERT macros return from the function and cannot
// be used in a constructor. The test body therefore still runs after a failed load.
struct ShippedRig {
    ShippedRig() {
        auto fault = data.Load(DataFolder(COINBOARD_DATA_DIR));
        if (fault) ADD_FAILURE() << fault->Text();
        data.RegisterTemplates(headless.engine().templates());
    }

    // Every object below `root`, by name and world position, depth first.
    void Describe(const Transform& root, std::vector<std::string>& out) const {
        for (const Transform* child : root.children()) {
            const math::Vec3 p = child->position();
            // The parent goes in before its children and siblings keep their order, so two lists
            // match only when the hierarchies match too. std::to_string writes six decimals, which
            // makes smaller differences in position invisible here.
            out.push_back(child->object().name() + " " + std::to_string(p.x) + " " + std::to_string(p.y) + " " +
                          std::to_string(p.z));
            Describe(*child, out);
        }
    }

    HeadlessEngine headless;
    LevelObjectData data;
};

}  // namespace

TEST(ShippedLevelObjects, EachThemeDecoratesALevelAndIsTheSameForOneSeed) {
    ShippedRig rig;
    // An empty or half-loaded theme list would let the loop below pass without testing much, so
    // the count is settled first.
    ASSERT_EQ(rig.data.themes().themes.size(), 2u);
    for (const auto& [name, theme] : rig.data.themes().themes) {
        std::vector<std::string> builds[2];
        for (std::vector<std::string>& built : builds) {
            Settings settings;
            settings.themeName.name = name;
            Object& level = rig.headless.scene().Create("Level");
            Object& holder = rig.headless.scene().Create("Themes");
            // The pointers are set while the holder is inactive. Whatever runs on activation then
            // finds the settings and themes in place.
            holder.SetActive(false);
            ThemeManager& manager = holder.AddComponent<ThemeManager>();
            manager.settings = &settings;
            manager.themes = &rig.data.themes();
            holder.SetActive(true);
            // Seeding comes right before decorating, so draws made while the first level was built
            // cannot shift the second one.
            rig.headless.engine().random().Seed(50);
            manager.DecorateLevel(120.0f, level.transform());
            // The ground block is copied by the name the theme gives, under the same level, so it
            // is part of the compared list as well.
            rig.headless.engine().templates().Copy(theme.groundBlockModelPrefab.name, rig.headless.scene(),
                                                   &level.transform());
            rig.Describe(level.transform(), built);
            rig.headless.RunFrame();
        }
        // Two empty levels would be equal too. Asking for more than 20 objects makes the
        // comparison below mean something.
        EXPECT_GT(builds[0].size(), 20u) << name;
        EXPECT_EQ(builds[0], builds[1]) << name;
    }
}

TEST(ShippedLevelObjects, CollectablesObstaclesAndTheRunnerWorkFromTheShippedTemplates) {
    ShippedRig rig;
    Object& level = rig.headless.scene().Create("Level");
    Object& holder = rig.headless.scene().Create("Collectables");
    holder.SetActive(false);
    CollectableManager& manager = holder.AddComponent<CollectableManager>();
    manager.collectableDataList = rig.data.collectableDataList();
    holder.SetActive(true);
    manager.CreateCollectable(CollectableType::Coin, {0.0f, 0.0f, 4.0f}, level.transform());
    manager.CreateCollectable(CollectableType::Shield, {0.0f, 0.0f, 8.0f}, level.transform());
    EXPECT_EQ(level.transform().children().size(), 2u);
    // The manager answers with a template name. That name must be registered, or the effect could
    // not be copied when it is needed.
    EXPECT_TRUE(rig.headless.engine().templates().Has(manager.DestructionPSPrefabForType(CollectableType::Shield)));

    Obstacle& barrier =
        rig.headless.engine().templates().Copy<Obstacle>("Barrier", rig.headless.scene(), &level.transform());
    barrier.UpdateWidth(4.0f);
    EXPECT_EQ(barrier.obstacleModel->localScale().x, 4.0f);

    Object& player = rig.headless.scene().Create("Player");
    PlayerModelAnimator& model = player.AddComponent<PlayerModelAnimator>();
    // The animator sits on a child of the player and is there, with the controller assigned,
    // before SetUp runs.
    rig.headless.scene().Create("Character", &player.transform()).AddComponent<Animator>();
    model.playerAC = rig.data.FindController("Runner");
    ASSERT_NE(model.playerAC, nullptr);
    // Counted before SetUp, so a line logged by the set-up, the reset or the win animation shows
    // up as a difference at the end.
    const std::size_t lines = rig.headless.log().lines().size();
    model.SetUp();
    model.ResetAnimation();
    rig.headless.RunFrame();
    model.PlayWinAnimation();
    rig.headless.RunFrame();
    EXPECT_EQ(rig.headless.log().lines().size(), lines);
}

TEST(LevelObjectChecks, MissingAndDoubledNamesAreFaultsAtTheirPath) {
    // Builds a library that passes: the spawner, the collectable and the obstacle all refer to the
    // one model "Tree". A new one is made for each case, so one spoilt value cannot leak into the
    // next case.
    auto make = [] {
        LevelObjectTemplateLibrary library;
        library.models["Tree"].parts.push_back({});
        SpawnerData spawner;
        spawner.name = "Trees";
        spawner.objectPrefabs = {{"Tree"}};
        library.decorators["Decor"].spawners.push_back(spawner);
        library.collectables["Coin"] = {CollectableType::Coin, "Tree", 1.0f, {}};
        library.obstacles["Wall"] = {"Tree", 1.0f};
        return library;
    };
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas in the table capture nothing. A
        // lambda with a capture would not convert.
        void (*spoil)(LevelObjectTemplateLibrary&);
        const char* location;
    };
    // Spawner mistakes are reported at the whole spawner record, while the unknown model is
    // reported at its own field. In the last row "Tree" is already a model, so a burst of that
    // name clashes even though the two stand in different sections.
    const Case cases[] = {
        {"gap 0", [](LevelObjectTemplateLibrary& l) { l.decorators["Decor"].spawners[0].gap = 0.0f; },
         "/decorators/Decor/spawners/0"},
        {"no prefabs", [](LevelObjectTemplateLibrary& l) { l.decorators["Decor"].spawners[0].objectPrefabs.clear(); },
         "/decorators/Decor/spawners/0"},
        {"empty prefab",
         [](LevelObjectTemplateLibrary& l) { l.decorators["Decor"].spawners[0].objectPrefabs[0].name = ""; },
         "/decorators/Decor/spawners/0"},
        {"grid over the limit",
         [](LevelObjectTemplateLibrary& l) { l.decorators["Decor"].spawners[0].gridWidth = 10001; },
         "/decorators/Decor/spawners/0"},
        {"unknown model", [](LevelObjectTemplateLibrary& l) { l.obstacles["Wall"].model = "Brick"; },
         "/obstacles/Wall/model"},
        {"name twice", [](LevelObjectTemplateLibrary& l) { l.bursts["Tree"] = {}; }, "/bursts/Tree"},
    };
    // The unspoilt library has to pass first. Otherwise a fault below could come from the base and
    // not from the spoilt value.
    EXPECT_FALSE(CheckLevelObjectTemplates(make(), "l.json"));
    for (const Case& c : cases) {
        LevelObjectTemplateLibrary library = make();
        c.spoil(library);
        auto fault = CheckLevelObjectTemplates(library, "l.json");
        ASSERT_TRUE(fault) << c.what;
        EXPECT_EQ(fault->location, c.location) << c.what;
    }

    CollectableDataList twice;
    // The prefab names all differ, so the repeated type is the one thing wrong. The fault points
    // at index 1, the later record, and not at the first one.
    twice.collectables = {{CollectableType::Shield, {"A"}, {"B"}}, {CollectableType::Shield, {"C"}, {"D"}}};
    auto fault = CheckCollectableRecords(twice, "c.json");
    ASSERT_TRUE(fault);
    EXPECT_EQ(fault->location, "/collectables/1/type");
}

namespace {

// The shipped data copied to a fresh folder, where a test may spoil a file.
std::filesystem::path CopyOfShippedData(const std::string& name) {
    const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / name;
    // The same folder name is used again for each case. Without the removal, the copy would fail
    // on the first file that already exists.
    std::filesystem::remove_all(folder);
    std::filesystem::copy(COINBOARD_DATA_DIR, folder, std::filesystem::copy_options::recursive);
    return folder;
}

void Spoil(const std::filesystem::path& folder, const std::string& file, const nlohmann::json::json_pointer& at,
           const nlohmann::json& value) {
    const std::filesystem::path path = folder / file;
    nlohmann::json json = nlohmann::json::parse(std::ifstream(path));
    // Assigning through a json_pointer creates a key that is absent, so a mistyped path adds a
    // field and does not fail here.
    json[at] = value;
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // data is loaded.
    std::ofstream(path) << json.dump(2);
}

}  // namespace

TEST(LevelObjectData, MissingOrWrongReferencesAcrossFilesAreFaultsAtTheirField) {
    struct Case {
        const char* file;
        const char* at;
        nlohmann::json value;
    };
    // A name that exists is not enough: "Barrier" is an obstacle template and is refused as a
    // destructionPSPrefab. The last row gives entry 1 the type that the coin in entry 0 already
    // has.
    const Case cases[] = {
        {"levels/themes.json", "/themes/Meadow/groundBlockModelPrefab", ""},
        {"levels/themes.json", "/themes/Desert/levelDecoratorPrefab", "PineTree"},
        {"levels/collectables.json", "/collectables/0/collectablePrefab", "Shield"},  // a shield for the coin
        {"levels/collectables.json", "/collectables/1/destructionPSPrefab", "Barrier"},
        {"levels/collectables.json", "/collectables/1/type", "Coin"},
    };
    for (const Case& c : cases) {
        const std::filesystem::path folder = CopyOfShippedData("spoilt");
        Spoil(folder, c.file, nlohmann::json::json_pointer(c.at), c.value);
        LevelObjectData data;
        auto fault = data.Load(DataFolder(folder.string()));
        ASSERT_TRUE(fault) << c.at;
        EXPECT_EQ(fault->file, c.file);
        EXPECT_EQ(fault->location, c.at);
    }
}
