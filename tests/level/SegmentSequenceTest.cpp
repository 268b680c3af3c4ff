/*
 * Checks how level sequences turn their data into lists of segment plans, and how a single plan
 * picks its segment template. Each test fills in the public fields of a sequence or plan, asks it
 * to generate or select, and compares the result, by plan pointer where identity matters. Bad data
 * may be assigned freely; it has to surface as a LevelDataError when the plans are generated or
 * selected. Tests that draw at random either leave one possible outcome or repeat the draw often
 * enough that chance hardly matters.
 */
#include <map>
#include <memory>

#include <gtest/gtest.h>

#include "level/LevelDataError.h"
#include "level/RandomSegmentSequence.h"
#include "level/SegmentPlanArray.h"
#include "level/SegmentPrefabArray.h"
#include "level/SingleSegmentPlan.h"
#include "level/SingleSegmentPrefab.h"
#include "platform/backends/headless/HeadlessEngine.h"

namespace {

// Each call makes a separate plan, so two plans with the same template name still differ as
// pointers. Tests keep the returned pointer when they need to recognise the plan later.
std::shared_ptr<const SegmentPlan> Plan(const char* prefab) { return std::make_shared<SegmentPlan>(prefab); }

}  // namespace

TEST(RandomSegmentSequence, FixedPlansFrameTheRandomRun) {
    HeadlessEngine headless;
    const auto start = Plan("S"), end = Plan("E"), option = Plan("P");
    RandomSegmentSequence run("Run");
    run.plansAtTheStart = {start};
    run.plansAtTheEnd = {end};
    // Equal ends fix the count at two, and with one option both draws give the same pointer, so
    // the whole result is known without seeding.
    run.randomSegmentPlanCountRange = {2, 2};
    run.randomSegmentPlanOptions = {{option, 1}};
    EXPECT_EQ(run.GenerateSegmentPlans(), (SegmentPlans{start, option, option, end}));
}

TEST(RandomSegmentSequence, TheDefaultCountRangeDrawsFourToEightPlans) {
    HeadlessEngine headless;
    RandomSegmentSequence run("Run");
    run.randomSegmentPlanOptions = {{Plan("P"), 1}};
    std::map<std::size_t, int> counts;
    // No fixed plans are set, so the size is the drawn count. Both ends are included: 4, 5, 6, 7
    // and 8 make the five distinct sizes expected below.
    for (int i = 0; i < 300; ++i) ++counts[run.GenerateSegmentPlans().size()];
    EXPECT_EQ(counts.begin()->first, 4u);
    EXPECT_EQ(counts.rbegin()->first, 8u);
    EXPECT_EQ(counts.size(), 5u);
}

TEST(RandomSegmentSequence, WeightsDecideTheShareAndZeroIsNeverChosen) {
    HeadlessEngine headless;
    const auto light = Plan("L"), heavy = Plan("H"), never = Plan("N");
    RandomSegmentSequence run("Run");
    run.randomSegmentPlanCountRange = {1000, 1000};
    run.randomSegmentPlanOptions = {{light, 1}, {heavy, 3}, {never, 0}};
    int lights = 0;
    for (const auto& plan : run.GenerateSegmentPlans()) {
        ASSERT_NE(plan, never);
        if (plan == light) ++lights;
    }
    // The light share is 1 / (1 + 3 + 0) = 0.25. Over 1000 draws the standard deviation is about
    // 0.014, so the tolerance leaves more than three of them on either side.
    EXPECT_NEAR(lights / 1000.0, 0.25, 0.05);
}

TEST(RandomSegmentSequence, CountsOfZeroOrLessAddNoneAndHugeOnesAreRefused) {
    HeadlessEngine headless;
    RandomSegmentSequence run("Run");
    run.plansAtTheStart = {Plan("S")};
    run.randomSegmentPlanOptions = {{Plan("P"), 1}};
    // Whatever this range yields is zero or less, so only the fixed start plan remains.
    run.randomSegmentPlanCountRange = {-5, 0};
    EXPECT_EQ(run.GenerateSegmentPlans().size(), 1u);
    run.randomSegmentPlanCountRange = {50'000'000, 50'000'000};
    EXPECT_THROW(run.GenerateSegmentPlans(), LevelDataError);
}

TEST(RandomSegmentSequence, EmptyOrWeightlessOptionsAreDataFaultsNamingTheSequence) {
    HeadlessEngine headless;
    RandomSegmentSequence run("Wobbly");
    // The list is not empty, but its weights add up to 0, which leaves nothing to choose.
    run.randomSegmentPlanOptions = {{Plan("P"), 0}};
    try {
        run.GenerateSegmentPlans();
        FAIL() << "no fault";
    } catch (const LevelDataError& fault) {
        EXPECT_NE(std::string(fault.what()).find("\"Wobbly\""), std::string::npos) << fault.what();
    }
    // A null option with a positive weight must raise the fault itself, not end up as a null plan
    // in the result.
    run.randomSegmentPlanOptions = {{nullptr, 1}};
    EXPECT_THROW(run.GenerateSegmentPlans(), LevelDataError);
    // Each weight fits a signed 32-bit integer, but the sum of 4,000,000,000 does not.
    run.randomSegmentPlanOptions = {{Plan("A"), 2'000'000'000}, {Plan("B"), 2'000'000'000}};
    EXPECT_THROW(run.GenerateSegmentPlans(), LevelDataError) << "weights past 32 bits";
}

TEST(SegmentSequences, TemplateKindsMakeNewPlainPlansAndPlanKindsShareTheirs) {
    HeadlessEngine headless;
    SegmentPrefabArray prefabs("Prefabs");
    prefabs.segmentPrefabs = {"A", "B", "A"};
    const SegmentPlans made = prefabs.GenerateSegmentPlans();
    ASSERT_EQ(made.size(), 3u);
    // The first and third entries both name "A", yet each must get a plan of its own.
    EXPECT_NE(made[0], made[2]);
    for (std::size_t i = 0; i < made.size(); ++i) {
        EXPECT_EQ(made[i]->selectionMethod, SegmentSelectionMethod::SegmentPrefab);
        EXPECT_EQ(made[i]->segmentPrefab, prefabs.segmentPrefabs[i]);
        EXPECT_FALSE(made[i]->overrideSegment);
    }
    SingleSegmentPrefab single("Single");
    single.segmentPrefab = "Road";
    EXPECT_EQ(single.GenerateSegmentPlans().at(0)->segmentPrefab, "Road");
    EXPECT_NE(single.GenerateSegmentPlans().at(0), single.GenerateSegmentPlans().at(0));

    SegmentPlanArray planArray("Plans");
    planArray.plans = {Plan("X"), Plan("Y")};
    // This compares pointers, so it holds only if the array hands out its own plans and not
    // copies.
    EXPECT_EQ(planArray.GenerateSegmentPlans(), planArray.plans);
    SingleSegmentPlan one("One");
    EXPECT_THROW(one.GenerateSegmentPlans(), LevelDataError);
    one.segmentPlan = planArray.plans[1];
    EXPECT_EQ(one.GenerateSegmentPlans(), SegmentPlans{planArray.plans[1]});
}

TEST(SegmentPlan, ARandomTemplateIsDrawnAnewForEverySegment) {
    HeadlessEngine headless;
    SegmentPlan plan;
    plan.selectionMethod = SegmentSelectionMethod::RandomSegmentPrefab;
    // With two equal weights, 200 draws miss one of them with a chance of about 2 * 0.5^200, so
    // both are expected to show up.
    plan.randomSegmentPrefabOptions = {{"A", 1}, {"B", 1}, {"Never", 0}};
    std::map<std::string, int> picks;
    for (int i = 0; i < 200; ++i) ++picks[plan.SelectSegmentPrefab()];
    EXPECT_EQ(picks.size(), 2u);
    EXPECT_EQ(picks.count("Never"), 0u);
    EXPECT_FALSE(plan.isSegmentPlanGenerator());
    EXPECT_TRUE(plan.shouldShowOverrideSegment());
}

TEST(SegmentPlan, MissingTemplatesAndSequencesAreDataFaults) {
    HeadlessEngine headless;
    SegmentPlan plan;
    plan.source = "levels/sequences.json /Broken";
    EXPECT_THROW(plan.SelectSegmentPrefab(), LevelDataError);
    plan.selectionMethod = SegmentSelectionMethod::SegmentSequence;
    EXPECT_TRUE(plan.isSegmentPlanGenerator());
    EXPECT_THROW(plan.GeneratorSegmentPlans(), LevelDataError);
    plan.selectionMethod = SegmentSelectionMethod::RandomSegmentSequence;
    // A null sequence and, further down, an empty option list are separate faults: the first has a
    // weight to draw, the second has nothing at all.
    plan.randomSegmentSequenceOptions = {{nullptr, 1}};
    EXPECT_THROW(plan.GeneratorSegmentPlans(), LevelDataError);
    plan.randomSegmentSequenceOptions.clear();
    EXPECT_THROW(plan.GeneratorSegmentPlans(), LevelDataError);
}
