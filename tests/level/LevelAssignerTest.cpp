/*
 * Checks how a level number selects a segment sequence, either by tutorials followed by a loop or
 * by tiers with thresholds. Results are compared by address, so an assigner must hand back the
 * very object it was given and not an equal one. The assigners hold plain pointers, which is why
 * each test keeps its Sequences alive beside them. Where no sequence can be found, a
 * LevelDataError is expected.
 */
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "level/LevelDataError.h"
#include "level/LoopingLevelAssigner.h"
#include "level/SingleSegmentPrefab.h"
#include "level/TieredLevelAssigner.h"
#include "platform/backends/headless/HeadlessEngine.h"

namespace {

// Owns `count` distinct sequences. They are held through unique_ptr so that their addresses stay
// the same while the vector grows.
struct Sequences {
    explicit Sequences(int count) {
        for (int i = 0; i < count; ++i) owned.push_back(std::make_unique<SingleSegmentPrefab>("S" + std::to_string(i)));
    }
    const SegmentSequence* operator[](int i) const { return owned[static_cast<std::size_t>(i)].get(); }
    std::vector<std::unique_ptr<SingleSegmentPrefab>> owned;
};

SegmentSequenceLevelNumberMatch Tier(int levelNumber, const SegmentSequence* sequence) {
    SegmentSequenceLevelNumberMatch tier;
    tier.levelNumber = levelNumber;
    tier.segmentSequence = sequence;
    return tier;
}

// Leaves levelNumber at its default, so it suits tests in which this is the sole tier.
SegmentSequenceLevelNumberMatch RandomTier(std::vector<RandomSegmentSequenceOption> options) {
    SegmentSequenceLevelNumberMatch tier;
    tier.selectionMethod = SegmentSequenceSelectionMethod::Random;
    tier.randomSegmentSequenceOptions = std::move(options);
    return tier;
}

}  // namespace

TEST(LoopingLevelAssigner, TutorialLevelsComeFirstThenTheLoopRepeats) {
    Sequences s(5);
    LoopingLevelAssigner assigner("Loop");
    assigner.tutorialSegmentSequences = {s[0], s[1]};
    assigner.loopingSegmentSequences = {s[2], s[3], s[4]};
    // Levels 1 and 2 are the tutorials and the loop starts at level 3. Level 9 is six past that
    // start, and 6 % 3 = 0 gives the loop's first entry, s[2].
    const int expected[] = {0, 1, 2, 3, 4, 2, 3, 4, 2};
    for (int level = 1; level <= 9; ++level)
        EXPECT_EQ(&assigner.GetSegmentPlanSequenceForLevelNo(level), s[expected[level - 1]]) << level;
    assigner.tutorialSegmentSequences.clear();
    EXPECT_EQ(&assigner.GetSegmentPlanSequenceForLevelNo(1), s[2]) << "without tutorials the loop begins at 1";
    EXPECT_EQ(&assigner.GetSegmentPlanSequenceForLevelNo(std::numeric_limits<std::int32_t>::max()),
              s[static_cast<int>(2 + (std::numeric_limits<std::int32_t>::max() - 1) % 3)]);
}

TEST(LoopingLevelAssigner, LevelsWithoutASequenceAreDataFaults) {
    Sequences s(2);
    LoopingLevelAssigner assigner("Loop");
    assigner.tutorialSegmentSequences = {s[0], nullptr};
    // Numbers below 1 have no level, level 2 meets the null tutorial, and level 3 would start a
    // loop that is empty.
    for (int level : {0, -1, std::numeric_limits<std::int32_t>::min(), 2, 3})
        EXPECT_THROW(assigner.GetSegmentPlanSequenceForLevelNo(level), LevelDataError) << level;
    EXPECT_EQ(&assigner.GetSegmentPlanSequenceForLevelNo(1), s[0]);
}

TEST(TieredLevelAssigner, TheHighestThresholdAtOrBelowTheLevelWinsInAnyDesignerOrder) {
    Sequences s(3);
    TieredLevelAssigner assigner("Tiers");
    assigner.segmentSequencesMatches = {Tier(10, s[0]), Tier(1, s[1]), Tier(5, s[2])};
    struct Case {
        int level, sequence;
    };
    // For level 7 the thresholds 1 and 5 qualify and 5 is the higher, so sequence 2 is expected.
    // Levels 0 and the smallest int lie below every threshold and still get a sequence, that of
    // the tier listed first here.
    const Case cases[] = {{7, 2}, {0, 0}, {1, 1}, {4, 1}, {5, 2}, {9, 2}, {10, 0}, {1000, 0},
                          {std::numeric_limits<std::int32_t>::min(), 0}};
    for (const Case& c : cases) EXPECT_EQ(&assigner.GetSegmentPlanSequenceForLevelNo(c.level), s[c.sequence]) << c.level;
    EXPECT_EQ(assigner.segmentSequencesMatches[0].levelNumber, 10) << "the designer's order stays";
}

TEST(TieredLevelAssigner, TheTierListedFirstWinsATie) {
    Sequences s(2);
    TieredLevelAssigner assigner("Tiers");
    assigner.segmentSequencesMatches = {Tier(3, s[1]), Tier(3, s[0])};
    EXPECT_EQ(&assigner.GetSegmentPlanSequenceForLevelNo(3), s[1]);
}

TEST(TieredLevelAssigner, ARandomTierRepeatsForASeedAndVariesAcrossSeeds) {
    HeadlessEngine headless;
    Random& random = headless.engine().random();
    Sequences s(3);
    TieredLevelAssigner assigner("Tiers");
    assigner.segmentSequencesMatches = {RandomTier({{s[0], 1}, {s[1], 1}, {s[2], 1}})};
    std::set<const SegmentSequence*> seen;
    for (int level = 1; level <= 30; ++level) {
        // Seeding again before the second call puts the generator back, so both calls make the
        // same draw. The level doubles as the seed, which gives 30 different ones.
        random.Seed(level);
        const SegmentSequence* first = &assigner.GetSegmentPlanSequenceForLevelNo(level);
        random.Seed(level);
        EXPECT_EQ(&assigner.GetSegmentPlanSequenceForLevelNo(level), first);
        seen.insert(first);
    }
    EXPECT_EQ(seen.size(), 3u);
}

TEST(TieredLevelAssigner, MissingTiersAndSequencesAreDataFaults) {
    HeadlessEngine headless;
    // In order: no tier, a fixed tier without a sequence, a random tier without options, and one
    // whose single option is null.
    const std::vector<SegmentSequenceLevelNumberMatch> cases[] = {
        {},
        {Tier(1, nullptr)},
        {RandomTier({})},
        {RandomTier({{nullptr, 1}})},
    };
    for (const auto& tiers : cases) {
        TieredLevelAssigner assigner("Tiers");
        assigner.segmentSequencesMatches = tiers;
        EXPECT_THROW(assigner.GetSegmentPlanSequenceForLevelNo(1), LevelDataError) << tiers.size();
    }
}
