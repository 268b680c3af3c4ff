/*
 * Checks how levels are decorated, from the grid of copies one spawner lays out up to the theme
 * that decides which decorator a level gets. SpawnerRig drives a single GridObjectSpawner by hand:
 * its fields are set first, then SpawnObjects fills the grid with children. ThemeRig adds themes,
 * settings and an override profile, and ThemeManager picks its theme when its object becomes
 * active, so a test changes those before it makes the manager. Both rigs run on the headless
 * engine, whose seeded random state lets the tests predict each draw. Bad data is expected to end
 * in a LevelDataError with nothing left in the scene.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/OverrideProfile.h"
#include "core/OverrideSwitch.h"
#include "core/Settings.h"
#include "level/GridObjectSpawner.h"
#include "level/LevelDataError.h"
#include "level/LevelDecorator.h"
#include "level/Theme.h"
#include "level/ThemeManager.h"
#include "platform/backends/headless/HeadlessEngine.h"
#include "platform/scene/Object.h"
#include "platform/scene/TemplateLibrary.h"

namespace {

// A scene with a "Tree" template and a spawner of trees at the origin.
struct SpawnerRig {
    // The spawner asks for copies by template name, so the names listed in objectPrefabs have to
    // be registered before SpawnObjects runs.
    SpawnerRig() {
        headless.engine().templates().Register(
            "Tree", [](Scene& scene, Transform* parent) -> Object& { return scene.Create("Tree", parent); });
        headless.engine().templates().Register(
            "Rock", [](Scene& scene, Transform* parent) -> Object& { return scene.Create("Rock", parent); });
        spawner.objectPrefabs = {"Tree"};
    }

    // Copies are the spawner's direct children, listed in the order they were made; the naming
    // test relies on that order.
    std::vector<Transform*> Spawned() const {
        const auto children = spawner.transform().children();
        return {children.begin(), children.end()};
    }

    // Must stay above the spawner, which is created in this engine's scene while the members are
    // being initialised.
    HeadlessEngine headless;
    GridObjectSpawner& spawner = headless.scene().Create("Spawner").AddComponent<GridObjectSpawner>();
};

std::vector<float> Distinct(const std::vector<Transform*>& spawned, int axis) {
    std::vector<float> values;
    for (const Transform* t : spawned) values.push_back(std::round(t->localPosition()[axis] * 1000.0f) / 1000.0f);
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
    return values;
}

}  // namespace

TEST(GridObjectSpawner, ThePivotPutsColumnsAndRowsAroundTheOrigin) {
    struct Case {
        GridPivotAlignment pivot;
        std::int32_t width, height;
        float gap;
        std::vector<float> xs, zs;
    };
    // A centred axis spreads evenly to both sides: 10 columns at a gap of 10 span 90, so they run
    // from -45 to 45. An axis pinned to an edge starts or ends at 0: with TopLeft, 3 columns at a
    // gap of 4 go right to 8 and 2 rows go down to -4.
    const Case cases[] = {
        {GridPivotAlignment::BottomCenter,
         10,
         10,
         10.0f,
         {-45, -35, -25, -15, -5, 5, 15, 25, 35, 45},
         {0, 10, 20, 30, 40, 50, 60, 70, 80, 90}},
        {GridPivotAlignment::TopLeft, 3, 2, 4.0f, {0, 4, 8}, {-4, 0}},
        {GridPivotAlignment::Right, 2, 3, 1.0f, {-1, 0}, {-1, 0, 1}},
    };
    for (const Case& c : cases) {
        SpawnerRig rig;
        rig.spawner.pivotAlignment = c.pivot;
        rig.spawner.gridWidth = c.width;
        rig.spawner.gridHeight = c.height;
        rig.spawner.gap = c.gap;
        rig.spawner.OnCreate();  // the pivot is taken at creation
        rig.spawner.SpawnObjects();
        // Distinct drops repeats, so the count is what shows that no cell was filled twice or left
        // out.
        ASSERT_EQ(rig.Spawned().size(), static_cast<std::size_t>(c.width * c.height));
        EXPECT_EQ(Distinct(rig.Spawned(), 0), c.xs);
        EXPECT_EQ(Distinct(rig.Spawned(), 2), c.zs);
    }
}

// The row changes fastest: column 0 is finished before column 1 begins. The order matters beyond
// the names, since it also fixes which cell gets which random draws.
TEST(GridObjectSpawner, CopiesAreNamedByTheirCellColumnFirst) {
    SpawnerRig rig;
    rig.spawner.gridWidth = 2;
    rig.spawner.gridHeight = 2;
    rig.spawner.SpawnObjects();
    std::vector<std::string> names;
    for (const Transform* t : rig.Spawned()) names.push_back(t->object().name());
    EXPECT_EQ(names, (std::vector<std::string>{"Tree (0, 0)", "Tree (0, 1)", "Tree (1, 0)", "Tree (1, 1)"}));
}

// The expected values are drawn by hand from a seeded generator, which is then wound back so that
// the spawner makes the same draws. Changing the order of draws in the spawner would change the
// look of each level made from a known seed.
TEST(GridObjectSpawner, DrawsComeInTheOrderTestOffsetsTurnTemplateScale) {
    SpawnerRig rig;
    rig.spawner.gridWidth = 1;
    rig.spawner.gridHeight = 1;
    rig.spawner.objectPrefabs = {"Tree", "Rock", "Tree"};
    rig.spawner.posXDeviance = 1.0f;
    rig.spawner.posYDeviance = 2.0f;
    rig.spawner.posZDeviance = 3.0f;
    rig.spawner.randomizeRotation = true;
    rig.spawner.randomizeSize = true;
    Random& random = rig.headless.engine().random();
    random.Seed(42);
    const RandomState seeded = random.state();
    // Stands for the draw that decides whether the cell is filled; its value is not needed, but
    // leaving it out would shift the ones after it.
    random.Value();
    // Declarators are evaluated from left to right, so x, y and z are drawn in that order. As
    // arguments of one function call the order would be unspecified.
    const float dx = random.Range(-1.0f, 1.0f), dy = random.Range(-2.0f, 2.0f), dz = random.Range(-3.0f, 3.0f);
    const float turn = random.Range(-180.0f, 180.0f);
    // The integer range leaves out its upper end, so this gives an index of 0, 1 or 2 into the
    // three templates.
    const std::int32_t which = random.Range(0, 3);
    const float scale = random.Range(0.9f, 1.1f);
    const RandomState after = random.state();

    random.SetState(seeded);
    rig.spawner.SpawnObjects();
    ASSERT_EQ(rig.Spawned().size(), 1u);
    const Transform& copy = *rig.Spawned().front();
    EXPECT_FLOAT_EQ(copy.localPosition().x, dx);
    EXPECT_FLOAT_EQ(copy.localPosition().y, dy);
    EXPECT_FLOAT_EQ(copy.localPosition().z, dz);
    // The angle of a quaternion carries no sign, hence the absolute value; the tolerance covers
    // the rounding of the conversion.
    EXPECT_NEAR(glm::degrees(glm::angle(copy.localRotation())), std::abs(turn), 1e-3f);
    // Only index 1 is the rock; 0 and 2 both name the tree, so those two cannot be told apart
    // here.
    EXPECT_EQ(copy.object().name(), std::string(which == 1 ? "Rock" : "Tree") + " (0, 0)");
    EXPECT_FLOAT_EQ(copy.localScale().x, scale);
    // Equal states show that the spawner made exactly these draws, with none added at the end.
    EXPECT_EQ(random.state(), after);
}

// The default grid has 100 cells. A skipped cell must cost its test draw and no others, so the
// offsets, turn and scale are drawn only for cells that get a copy.
TEST(GridObjectSpawner, AChanceOfZeroSkipsCellsWithOneDrawEach) {
    SpawnerRig rig;
    rig.spawner.spawnChance = 0.0f;
    Random& random = rig.headless.engine().random();
    random.Seed(7);
    for (int i = 0; i < 100; ++i) random.Value();
    const RandomState afterHundredDraws = random.state();

    random.Seed(7);
    rig.spawner.SpawnObjects();
    EXPECT_TRUE(rig.Spawned().empty());
    EXPECT_EQ(random.state(), afterHundredDraws);
}

TEST(GridObjectSpawner, UpdateLengthAndWidthTakeTheCeilingOfTheCellCount) {
    SpawnerRig rig;
    // At the default gap of 10, 252 makes 25.2 cells, which rounds up to 26 so that the whole
    // length is covered.
    rig.spawner.UpdateLength(252.0f);
    EXPECT_EQ(rig.spawner.gridHeight, 26);
    // -0.5 cells rounds up to 0, so a negative width ends as an empty grid, not as a fault.
    rig.spawner.UpdateWidth(-5.0f);
    EXPECT_EQ(rig.spawner.gridWidth, 0);
    rig.spawner.objectPrefabs.clear();
    EXPECT_NO_THROW(rig.spawner.SpawnObjects());  // no column: nothing to fill

    rig.spawner.UpdateWidth(10.0f);  // one column and the fewest rows an int holds
    // A negative row count means nothing to fill. This extreme one also catches arithmetic on the
    // cell count that would overflow an int.
    rig.spawner.gridHeight = std::numeric_limits<std::int32_t>::min();
    EXPECT_NO_THROW(rig.spawner.SpawnObjects());
    EXPECT_TRUE(rig.Spawned().empty());
}

TEST(GridObjectSpawner, DataFaultsStopWithALevelDataErrorAndSpawnNothing) {
    struct Case {
        // Used as the message of a failed check.
        const char* what;
        // A plain function pointer, so the lambdas below cannot capture; each gets a fresh spawner
        // and has to both set the bad value and make the call that trips over it.
        void (*spoil)(GridObjectSpawner&);
    };
    const Case cases[] = {
        {"gap of 0",
         [](GridObjectSpawner& s) {
             s.gap = 0.0f;
             s.UpdateLength(10.0f);
         }},
        {"non-finite length", [](GridObjectSpawner& s) { s.UpdateLength(INFINITY); }},
        {"rows beyond the largest int",
         [](GridObjectSpawner& s) {
             // 1e9 divided by 1e-6 is 1e15 rows, far above the 2147483647 an int can hold, so the
             // check has to come before the conversion.
             s.gap = 1e-6f;
             s.UpdateLength(1e9f);
         }},
        {"empty template list",
         [](GridObjectSpawner& s) {
             s.objectPrefabs.clear();
             s.SpawnObjects();
         }},
        {"empty template name",
         [](GridObjectSpawner& s) {
             // One cell is enough to reach the empty name while staying clear of the object limit.
             s.gridWidth = 1;
             s.gridHeight = 1;
             s.objectPrefabs = {""};
             s.SpawnObjects();
         }},
        {"over the object limit",
         [](GridObjectSpawner& s) {
             // 101 times 100 is 10100 cells, and the limit is checked on the whole grid before the
             // first copy is made.
             s.gridWidth = 101;
             s.gridHeight = 100;
             s.SpawnObjects();
         }},
        {"pivot out of range",
         [](GridObjectSpawner& s) {
             // The pivot is read in OnCreate, so that call reports the bad value before any
             // spawning.
             s.pivotAlignment = static_cast<GridPivotAlignment>(9);
             s.OnCreate();
         }},
    };
    for (const Case& c : cases) {
        SpawnerRig rig;
        EXPECT_THROW(c.spoil(rig.spawner), LevelDataError) << c.what;
        // A fault must not leave a partly filled grid behind.
        EXPECT_TRUE(rig.Spawned().empty()) << c.what;
    }
}

namespace {

// Themes "Meadow" and "Desert", each a ground model and a decorator with a
// 2-column spawner of trees and, for Meadow, a second that spawns on start.
struct ThemeRig {
    ThemeRig() {
        TemplateLibrary& templates = headless.engine().templates();
        templates.Register("Tree",
                           [](Scene& scene, Transform* parent) -> Object& { return scene.Create("Tree", parent); });
        templates.Register("Bare",
                           [](Scene& scene, Transform* parent) -> Object& { return scene.Create("Bare", parent); });
        for (const char* name : {"MeadowDecor", "DesertDecor"}) {
            // The name is captured by value because the template runs long after this loop has
            // ended.
            templates.Register(name, [name](Scene& scene, Transform* parent) -> Object& {
                Object& root = scene.Create(name, parent);
                root.AddComponent<LevelDecorator>();
                Object& child = scene.Create("Trees", &root.transform());
                GridObjectSpawner& spawner = child.AddComponent<GridObjectSpawner>();
                spawner.gridWidth = 2;
                spawner.objectPrefabs = {"Tree"};
                if (std::string(name) == "MeadowDecor") {
                    Object& onStart = scene.Create("OnStart", &root.transform());
                    GridObjectSpawner& second = onStart.AddComponent<GridObjectSpawner>();
                    second.gridWidth = 1;
                    second.objectPrefabs = {"Tree"};
                    // This spawner fills its grid twice in a decorated level: once when the level
                    // is decorated and once more by itself before the first frame.
                    second.spawnOnStart = true;
                    Object& hidden = scene.Create("Hidden", &root.transform());
                    // Has to come before the component is added, so that the spawner never sees an
                    // active object.
                    hidden.SetActive(false);
                    hidden.AddComponent<GridObjectSpawner>().gridWidth = 1;  // no templates: a fault if it ran
                }
                return root;
            });
        }
        themes.themes["Meadow"] = Theme{{"Ground"}, {"MeadowDecor"}};
        themes.themes["Desert"] = Theme{{"Sand"}, {"DesertDecor"}};
        // This theme exists, but its decorator template builds an object without a LevelDecorator,
        // a different fault from a missing theme.
        themes.themes["Empty"] = Theme{{"Ground"}, {"Bare"}};
        settings.themeName.name = "Meadow";
        profile.themeName.name = "Desert";
        // The switch and the manager keep pointers into this rig, so it must stay in place while
        // they are in use.
        overrideSwitch.overrideProfile = &profile;
    }

    // The manager chooses its theme while the object is being activated. Settings, profile and
    // switch must therefore have their final values before this is called; later changes do not
    // show in the tests' currentTheme.
    ThemeManager& MakeManager() {
        Object& object = headless.scene().Create("Themes");
        object.SetActive(false);  // wired before its creation step, as the scene does
        ThemeManager& manager = object.AddComponent<ThemeManager>();
        manager.settings = &settings;
        manager.overrideSwitch = &overrideSwitch;
        manager.themes = &themes;
        object.SetActive(true);
        return manager;
    }

    HeadlessEngine headless;
    ThemeLibrary themes;
    Settings settings;
    OverrideProfile profile;
    OverrideSwitch overrideSwitch;
    Object& level = headless.scene().Create("Level");
};

}  // namespace

TEST(ThemeManager, TheProfilesThemeWinsOnlyInOverrideModeWithItsThemeOverrideOn) {
    struct Case {
        bool overrideMode, overrideTheme;
        const char* expected;
    };
    // Either flag alone leaves the settings' theme in charge; only the last case, with both on,
    // takes the profile's.
    for (const Case& c :
         {Case{false, true, "MeadowDecor"}, Case{true, false, "MeadowDecor"}, Case{true, true, "DesertDecor"}}) {
        ThemeRig rig;
        rig.overrideSwitch.isInOverrideMode = c.overrideMode;
        rig.profile.overrideTheme = c.overrideTheme;
        ThemeManager& manager = rig.MakeManager();
        ASSERT_NE(manager.currentTheme, nullptr);
        EXPECT_EQ(manager.currentTheme->levelDecoratorPrefab.name, c.expected)
            << c.overrideMode << " " << c.overrideTheme;
    }
}

// With the default gap, 52 alone would need only 6 rows, so the expected 26 include length that is
// added on the way to the spawners. The hidden spawner has no templates and would throw if
// decorating reached it.
TEST(ThemeManager, DecoratingALevelOfLength52GivesEachSpawner26RowsAndASpawnOnStartOneMore) {
    ThemeRig rig;
    ThemeManager& manager = rig.MakeManager();
    manager.DecorateLevel(52.0f, rig.level.transform());
    ASSERT_EQ(rig.level.transform().children().size(), 1u);
    Object& decorator = rig.level.transform().children().front()->object();
    EXPECT_EQ(decorator.name(), "MeadowDecor");
    // Children keep the order in which the template made them: "Trees" first, then "OnStart".
    const Transform& trees = *decorator.transform().children()[0];
    const Transform& onStart = *decorator.transform().children()[1];
    EXPECT_EQ(trees.object().GetComponent<GridObjectSpawner>()->gridHeight, 26);
    EXPECT_EQ(trees.children().size(), 2u * 26u);
    EXPECT_EQ(onStart.children().size(), 26u);

    rig.headless.RunFrame();  // its own spawn before the first frame comes on top
    // One column of 26 rows from decorating plus the same again from its own start makes 52
    // copies.
    EXPECT_EQ(onStart.children().size(), 2u * 26u);
}

TEST(ThemeManager, MissingThemesAndDecoratorsStopDecoratingWithALevelDataError) {
    struct Case {
        const char* theme;
        bool logged;
    };
    // An unknown theme name is logged once when the manager is created. A theme whose decorator is
    // unusable shows only when a level is decorated, so nothing is logged before that.
    for (const Case& c : {Case{"Nowhere", true}, Case{"Empty", false}}) {
        ThemeRig rig;
        rig.settings.themeName.name = c.theme;
        const std::size_t before = rig.headless.log().lines().size();
        ThemeManager& manager = rig.MakeManager();
        EXPECT_EQ(rig.headless.log().lines().size(), before + (c.logged ? 1 : 0)) << c.theme;
        EXPECT_THROW(manager.DecorateLevel(10.0f, rig.level.transform()), LevelDataError) << c.theme;
        // Lets the removal of a decorator that was already created take effect before the children
        // are counted.
        rig.headless.RunFrame();
        EXPECT_TRUE(rig.level.transform().children().empty()) << c.theme;
    }
}
