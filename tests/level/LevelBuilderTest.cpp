/*
 * Builds small levels in a headless engine and checks the segments, ground blocks, decorator and
 * faults that come out. A test makes a rig, fills a sequence with plans, calls SetUpLevel on the
 * manager and then reads the object tree under the level root. The manager reaches the sequence
 * through the settings and the level assigner, or through the override profile when both override
 * switches are on. These links are raw pointers into the rig or into the test's own locals, so a
 * test can change the data right up to the build but has to keep it alive until the build is over.
 */
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/OverrideSwitch.h"
#include "core/Settings.h"
#include "level/CollectableManager.h"
#include "level/LevelDataError.h"
#include "level/LevelDecorator.h"
#include "level/LevelManager.h"
#include "level/LoopingLevelAssigner.h"
#include "level/RandomSegmentSequence.h"
#include "level/Segment.h"
#include "level/SegmentPlanArray.h"
#include "level/Theme.h"
#include "level/ThemeManager.h"
#include "platform/backends/headless/HeadlessEngine.h"
#include "platform/scene/Object.h"

namespace {

// Only the static value is set, so this relies on the default determination method being the one
// that returns it.
FloatValueDeterminer Fixed(float value) {
    FloatValueDeterminer rule;
    rule.staticValue = value;
    return rule;
}

std::shared_ptr<SegmentPlan> Plan(const std::string& prefab) { return std::make_shared<SegmentPlan>(prefab); }

// The plan keeps only the address of the sequence, so the sequence has to outlive the build and
// must not move after this call.
std::shared_ptr<SegmentPlan> Generator(const SegmentSequence& sequence) {
    auto plan = std::make_shared<SegmentPlan>();
    plan->selectionMethod = SegmentSelectionMethod::SegmentSequence;
    plan->segmentSequence = &sequence;
    return plan;
}

// A scene with a level manager whose assigner gives `sequence` for every
// level, segment templates A to D (4 wide, 10 long; D drawn 5 to 15 long),
// a template without a segment, a ground block, and a theme whose ground
// model is "Model" and whose decorator is an empty "Decor".
struct BuilderRig {
    BuilderRig() {
        TemplateLibrary& templates = headless.engine().templates();
        for (const char* name : {"A", "B", "C", "D"}) {
            // The factory runs during a build, after this constructor has returned, so it captures
            // the rig's address and a copy of the name pointer, which refers to a string literal
            // and stays valid.
            templates.Register(name, [this, name](Scene& scene, Transform* parent) -> Object& {
                Object& root = scene.Create(name, parent);
                Segment& segment = root.AddComponent<Segment>();
                // The segment points at the rig's determiners, so a test that assigns rig.length
                // before SetUpLevel changes templates A, B and C without registering them again.
                segment.widthDeterminer = &width;
                segment.lengthDeterminer = std::string(name) == "D" ? &randomLength : &length;
                return root;
            });
        }
        // Gives an object without a Segment component, for a build that has to fail when it
        // reaches this template.
        templates.Register("NotASegment", [](Scene& scene, Transform* parent) -> Object& {
            return scene.Create("NotASegment", parent);
        });
        templates.Register("Block", [](Scene& scene, Transform* parent) -> Object& { return scene.Create("Block", parent); });
        templates.Register("Model", [](Scene& scene, Transform* parent) -> Object& { return scene.Create("Model", parent); });
        templates.Register("Decor", [](Scene& scene, Transform* parent) -> Object& {
            Object& root = scene.Create("Decor", parent);
            root.AddComponent<LevelDecorator>();
            return root;
        });
        theme.groundBlockModelPrefab.name = "Model";
        theme.levelDecoratorPrefab.name = "Decor";
        randomLength.determinationMethod = FloatDeterminationMethod::RandomRange;
        randomLength.randomRangeMinValue = 5;
        randomLength.randomRangeMaxValue = 15;
        // Holds the address of the sequence, which is still empty here. Tests fill its plans, or
        // replace this list, before they build.
        assigner.loopingSegmentSequences = {&sequence};
        settings.levelAssigner = &assigner;
        overrideSwitch.overrideProfile = &profile;
        manager = &headless.scene().Create("LevelManager").AddComponent<LevelManager>();
        manager->settings = &settings;
        manager->overrideSwitch = &overrideSwitch;
        manager->baseGroundBlockPrefab = "Block";
        manager->themeManager = &headless.scene().Create("ThemeManager").AddComponent<ThemeManager>();
        manager->themeManager->currentTheme = &theme;
        manager->collectableManager = &headless.scene().Create("CollectableManager").AddComponent<CollectableManager>();
        manager->levelNo = 1;
    }

    std::vector<std::string> SegmentNames() const {
        // Children without a Segment, such as the Ground and Decor objects, are skipped. The level
        // object is dereferenced unchecked, so a build has to have succeeded first.
        std::vector<std::string> names;
        for (Transform* child : manager->levelObject()->transform().children())
            if (child->object().GetComponent<Segment>() != nullptr) names.push_back(child->object().name());
        return names;
    }
    // Copies out the children of the first child named "Ground"; a level without one gives an
    // empty list.
    std::vector<Transform*> GroundBlocks() const {
        for (Transform* child : manager->levelObject()->transform().children()) {
            if (child->object().name() != "Ground") continue;
            auto blocks = child->children();
            return {blocks.begin(), blocks.end()};
        }
        return {};
    }
    // Runs a build and turns its LevelDataError into text, with an empty string for a build that
    // succeeds. Another type of exception passes through and fails the test.
    std::string BuildFault() {
        try {
            manager->SetUpLevel();
        } catch (const LevelDataError& fault) {
            return fault.what();
        }
        return "";
    }

    // The template factories hold the rig's address and scene components point at the members
    // below, so a rig must stay where it was made.
    HeadlessEngine headless;
    FloatValueDeterminer width = Fixed(4), length = Fixed(10), randomLength;
    Theme theme;
    SegmentPlanArray sequence{"Main"};
    LoopingLevelAssigner assigner{"Loop"};
    Settings settings;
    OverrideProfile profile;
    OverrideSwitch overrideSwitch;
    // Owned by the scene inside the headless engine, so it is valid only as long as the rig lives.
    LevelManager* manager = nullptr;
};

}  // namespace

TEST(LevelBuilder, SegmentsFollowEachOtherAndAreNamedByIndex) {
    BuilderRig rig;
    rig.sequence.plans = {Plan("A"), Plan("B"), Plan("A")};
    rig.manager->SetUpLevel();
    EXPECT_EQ(rig.SegmentNames(), (std::vector<std::string>{"A 0", "B 1", "A 2"}));
    EXPECT_FLOAT_EQ(rig.manager->levelLength, 30.0f);
    EXPECT_EQ(rig.manager->levelObject()->name(), "Level");
    // Two segments of 10 lie before the third, so it starts at z = 20, while the level length
    // counts all three and is 30.
    EXPECT_EQ(rig.manager->levelObject()->transform().GetChild(2).position(), math::Vec3(0, 0, 20));
    EXPECT_EQ(rig.manager->segmentSequence(), &rig.sequence);
}

TEST(LevelBuilder, OneLevelNumberGivesOneLevelAndLeavesLaterDrawsAlone) {
    BuilderRig rig;
    RandomSegmentSequence run("Run");
    auto random = std::make_shared<SegmentPlan>();
    random->selectionMethod = SegmentSelectionMethod::RandomSegmentPrefab;
    random->randomSegmentPrefabOptions = {{"A", 1}, {"D", 2}};
    run.randomSegmentPlanOptions = {{random, 1}};
    rig.assigner.loopingSegmentSequences = {&run};
    Random& generator = rig.headless.engine().random();
    rig.manager->levelNo = 17;

    // Returns the level's shape and the next number from the engine's generator. Seeding it with
    // 99 first makes that number comparable between builds.
    auto build = [&] {
        generator.Seed(99);
        rig.manager->SetUpLevel();
        std::vector<std::string> shape = rig.SegmentNames();
        for (Transform* child : rig.manager->levelObject()->transform().children()) {
            // The names alone show only A or D; the drawn lengths of D tell apart two levels with
            // the same order of templates.
            if (const Segment* segment = child->object().GetComponent<Segment>())
                shape.push_back(std::to_string(segment->length));
        }
        return std::make_pair(shape, generator.Range(0, 1'000'000));
    };
    const auto first = build();
    const auto second = build();
    EXPECT_EQ(first, second);
    // The same seed without a build must give the same next number, which shows that the build
    // leaves the generator's state as it found it.
    generator.Seed(99);
    EXPECT_EQ(first.second, generator.Range(0, 1'000'000)) << "the draw after a build is the one without it";
    rig.manager->levelNo = 18;
    // The seed is still 99 here, so the difference has to come from the level number.
    EXPECT_NE(build().first, first.first);
}

TEST(LevelBuilder, TheThemeDecoratesTheBuiltLevel) {
    BuilderRig rig;
    rig.sequence.plans = {Plan("A")};
    rig.manager->SetUpLevel();
    // The decorator is added after the segments, so it is the last child of the root.
    EXPECT_EQ(rig.manager->levelObject()->transform().children().back()->object().name(), "Decor");
    rig.manager->themeManager->currentTheme = nullptr;
    EXPECT_NE(rig.BuildFault().find("no theme"), std::string::npos);
}

// The builder itself accepts a sequence without plans, though the check of the loaded records
// refuses one. A length of 0 still gets four blocks, at z = 0, 5, 10 and 15.
TEST(LevelBuilder, AnEmptySequenceWithGroundLaysFourBlocks) {
    BuilderRig rig;
    rig.manager->buildDedicatedGround = true;
    rig.manager->SetUpLevel();
    EXPECT_EQ(rig.manager->levelLength, 0.0f);
    EXPECT_TRUE(rig.SegmentNames().empty());
    const std::vector<Transform*> blocks = rig.GroundBlocks();
    ASSERT_EQ(blocks.size(), 4u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(blocks[static_cast<std::size_t>(i)]->position(), math::Vec3(0, 0, 5.0f * i));
}

// Blocks are 5 apart. The lengths tested here fit length / 5 rounded up, plus four: 0 gives 4, 10
// gives 2 + 4 = 6, and 52 gives 11 + 4 = 15. The last block, number 14, then lies at 14 * 5 = 70.
TEST(LevelBuilder, ALevelOf52UnitsGetsFifteenGroundBlocksWithModels) {
    BuilderRig rig;
    rig.length = Fixed(52);
    rig.sequence.plans = {Plan("A")};
    rig.manager->buildDedicatedGround = true;
    rig.manager->SetUpLevel();
    const std::vector<Transform*> blocks = rig.GroundBlocks();
    ASSERT_EQ(blocks.size(), 15u);
    EXPECT_EQ(blocks.front()->object().name(), "Ground Block 0");
    EXPECT_EQ(blocks.back()->object().name(), "Ground Block 14");
    EXPECT_EQ(blocks.back()->position(), math::Vec3(0, 0, 70));
    ASSERT_EQ(blocks.back()->childCount(), 1);
    EXPECT_EQ(blocks.back()->GetChild(0).object().name(), "Model");
    EXPECT_EQ(blocks.back()->GetChild(0).localPosition(), math::Vec3(0));
}

TEST(LevelBuilder, AGroundTooLongToLayIsADataFault) {
    // At one block per 5 units, 1e30 would need about 2e29 blocks, more than an integer count can
    // hold, and infinity gives no count at all. Both have to end in a fault and leave no level
    // object.
    for (float length : {1e30f, std::numeric_limits<float>::infinity()}) {
        BuilderRig rig;
        rig.length = Fixed(length);
        rig.sequence.plans = {Plan("A")};
        rig.manager->buildDedicatedGround = true;
        EXPECT_NE(rig.BuildFault(), "") << length;
        EXPECT_EQ(rig.manager->levelObject(), nullptr);
    }
}

TEST(LevelBuilder, NestedSequencesUnpackInPlace) {
    BuilderRig rig;
    SegmentPlanArray t("T"), s("S");
    t.plans = {Plan("D")};
    s.plans = {Plan("C"), Generator(t)};
    // Main unpacks to A, S and B, S to C and T, and T to D. The index in a name counts over the
    // resulting flat list A, C, D, B, not within one sequence.
    rig.sequence.plans = {Plan("A"), Generator(s), Plan("B")};
    rig.manager->SetUpLevel();
    EXPECT_EQ(rig.SegmentNames(), (std::vector<std::string>{"A 0", "C 1", "D 2", "B 3"}));
    // A sequence is shared data: plans unpacked into it would still be there at the next build.
    EXPECT_EQ(s.plans.size(), 2u) << "the asset's own plans are untouched";
}

TEST(LevelBuilder, ALengthOnlyOverrideKeepsTheTemplatesWidth) {
    BuilderRig rig;
    auto plan = Plan("A");
    plan->overrideSegment = true;
    plan->overrideLength = true;
    plan->lengthDeterminer = Fixed(33);
    plan->widthDeterminer = Fixed(99);  // not switched on
    // overrideSegment is the master switch. This plan sets the length override but leaves the
    // master off, so the template's length of 10 has to win over 77.
    auto masterOff = Plan("A");
    masterOff->overrideLength = true;
    masterOff->lengthDeterminer = Fixed(77);
    rig.sequence.plans = {plan, masterOff};
    rig.manager->SetUpLevel();
    const Segment& first = *rig.manager->levelObject()->transform().GetChild(0).object().GetComponent<Segment>();
    const Segment& second = *rig.manager->levelObject()->transform().GetChild(1).object().GetComponent<Segment>();
    EXPECT_EQ(first.length, 33.0f);
    EXPECT_EQ(first.width, 4.0f);
    // The segment refers to the determiner inside the plan, so the plan has to live as long as the
    // segment may read it.
    EXPECT_EQ(first.lengthDeterminer, &plan->lengthDeterminer) << "shared, not copied";
    EXPECT_EQ(second.length, 10.0f) << "without the master switch nothing is overridden";
}

TEST(LevelBuilder, TheOverrideProfilesSequenceWinsOnlyWithBothSwitches) {
    struct Case {
        bool overrideMode, overrideGeneration;
        const char* expected;
    };
    const Case cases[] = {{false, false, "A 0"}, {true, false, "A 0"}, {false, true, "A 0"}, {true, true, "B 0"}};
    for (const Case& c : cases) {
        BuilderRig rig;
        rig.sequence.plans = {Plan("A")};
        SegmentPlanArray forced("Forced");
        forced.plans = {Plan("B")};
        rig.overrideSwitch.isInOverrideMode = c.overrideMode;
        rig.profile.overrideLevelGenerationSettings = c.overrideGeneration;
        rig.profile.segmentSequence = &forced;
        rig.manager->SetUpLevel();
        EXPECT_EQ(rig.SegmentNames(), std::vector<std::string>{c.expected}) << c.overrideMode << c.overrideGeneration;
    }
    // With both switches on there is no falling back to the assigner: a profile without a sequence
    // is a fault.
    BuilderRig rig;
    rig.overrideSwitch.isInOverrideMode = true;
    rig.profile.overrideLevelGenerationSettings = true;
    EXPECT_NE(rig.BuildFault().find("names no segmentSequence"), std::string::npos);
}

TEST(LevelBuilder, ACycleOfSequencesStopsWithItsPath) {
    BuilderRig rig;
    SegmentPlanArray inner("Inner");
    inner.plans = {Plan("A"), Generator(rig.sequence)};
    rig.sequence.plans = {Plan("B"), Generator(inner)};
    // The streamed text is evaluated only when the check fails, so a passing test does not run the
    // second build.
    EXPECT_NE(rig.BuildFault().find("\"Main\" -> \"Inner\" -> \"Main\""), std::string::npos) << rig.BuildFault();
    // The shortest cycle, a sequence that contains itself, has to be found as well.
    rig.sequence.plans = {Generator(rig.sequence)};
    EXPECT_NE(rig.BuildFault().find("\"Main\" -> \"Main\""), std::string::npos) << rig.BuildFault();
}

TEST(LevelBuilder, AFailedBuildRemovesItsRootAndRestoresTheGenerator) {
    BuilderRig rig;
    // A comes first, so the build has a good segment behind it when the second template fails.
    rig.sequence.plans = {Plan("A"), Plan("NotASegment")};
    Random& generator = rig.headless.engine().random();
    generator.Seed(5);
    const RandomState before = generator.state();
    const std::string fault = rig.BuildFault();
    EXPECT_NE(fault.find("\"NotASegment\""), std::string::npos) << fault;
    EXPECT_EQ(generator.state(), before);
    EXPECT_EQ(rig.manager->levelObject(), nullptr);
    // No frame runs before this check, so the scene must stop finding the root as soon as the
    // build has failed.
    EXPECT_EQ(rig.headless.scene().Find("Level"), nullptr) << "the partial root is destroyed";
}

TEST(LevelBuilder, MissingPlansAndTemplatesAreDataFaults) {
    // In turn: a null plan, an empty template name, a name that was not registered, and a default
    // plan that names no template.
    const std::vector<std::shared_ptr<const SegmentPlan>> cases[] = {
        {nullptr}, {Plan("")}, {Plan("Unknown")}, {std::make_shared<SegmentPlan>(SegmentPlan{})}};
    for (const auto& plans : cases) {
        BuilderRig rig;
        rig.sequence.plans = plans;
        EXPECT_NE(rig.BuildFault(), "");
    }
    BuilderRig rig;
    rig.settings.levelAssigner = nullptr;
    EXPECT_NE(rig.BuildFault(), "");
}

TEST(LevelBuilder, ExpansionPastThePlanLimitStops) {
    BuilderRig rig;
    // Generator keeps addresses, so the arrays sit behind unique_ptr: the vector may move its
    // pointers as it grows, but the arrays stay put.
    std::vector<std::unique_ptr<SegmentPlanArray>> doubling;
    doubling.push_back(std::make_unique<SegmentPlanArray>("Level0"));
    doubling.back()->plans = {Plan("A"), Plan("A")};
    // Each array refers twice to the one before: Level0 has 2 plans, Level1 expands to 4, and
    // Level39 would give 2^40. The expansion has to stop at the limit while it runs, since the
    // full list would not fit in memory.
    for (int depth = 1; depth < 40; ++depth) {
        auto next = std::make_unique<SegmentPlanArray>("Level" + std::to_string(depth));
        next->plans = {Generator(*doubling.back()), Generator(*doubling.back())};
        doubling.push_back(std::move(next));
    }
    rig.assigner.loopingSegmentSequences = {doubling.back().get()};
    EXPECT_NE(rig.BuildFault().find("more than 10000 segment plans"), std::string::npos);
}

TEST(LevelBuilder, ABuildAfterACleanUpNeverTouchesTheRemovedLevel) {
    BuilderRig rig;
    rig.sequence.plans = {Plan("A")};
    rig.manager->buildDedicatedGround = true;
    rig.manager->SetUpLevel();
    rig.manager->CleanUpLevel();
    rig.headless.RunFrame();
    EXPECT_EQ(rig.manager->levelObject(), nullptr);
    rig.manager->SetUpLevel();
    // A length of 10 gives 2 + 4 = 6 blocks, so the second build has laid a full ground of its
    // own.
    EXPECT_EQ(rig.GroundBlocks().size(), 6u);
}

TEST(LevelBuilder, WithoutACleanUpTheOldRootStays) {
    BuilderRig rig;
    rig.sequence.plans = {Plan("A")};
    rig.manager->SetUpLevel();
    Object* first = rig.manager->levelObject();
    // A second build only points levelObject at a new root. Removing the old one is up to the
    // caller, who otherwise has two levels in the scene.
    rig.manager->SetUpLevel();
    EXPECT_NE(rig.manager->levelObject(), first);
    // A frame runs before the check, so a destruction put off to the end of the frame would show
    // too.
    rig.headless.RunFrame();
    EXPECT_FALSE(first->IsDestroyed());
}
