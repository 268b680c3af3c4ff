#pragma once
// Where the next segment of a level comes from: a fixed segment template, a
// weighted choice of templates, a nested sequence, or a weighted choice of
// sequences (the last two are generators, expanded by the level builder).
// A plan naming templates may override the template segment's width or
// length. Plans are designer data shared by reference; nothing changes one.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "level/FloatValueDeterminer.h"

class SegmentSequence;
class SegmentPlan;

// Plans as sequences hand them out: shared, possibly the same plan many times.
using SegmentPlans = std::vector<std::shared_ptr<const SegmentPlan>>;

enum class SegmentSelectionMethod : std::int32_t {
    SegmentPrefab = 0,
    RandomSegmentPrefab = 1,
    SegmentSequence = 2,
    RandomSegmentSequence = 3,
};

struct RandomSegmentPrefabOption {
    std::string segmentPrefab;  // a segment template's registered name
    std::int32_t weight = 1;
};

struct RandomSegmentSequenceOption {
    const SegmentSequence* segmentSequence = nullptr;  // designer data, outlives the option
    std::int32_t weight = 1;
};

class SegmentPlan {
public:
    SegmentPlan() = default;
    // A plan of method SegmentPrefab for `segmentPrefab`, nothing overridden.
    explicit SegmentPlan(std::string segmentPrefab) : segmentPrefab(std::move(segmentPrefab)) {}

    SegmentSelectionMethod selectionMethod = SegmentSelectionMethod::SegmentPrefab;
    std::string segmentPrefab;
    std::vector<RandomSegmentPrefabOption> randomSegmentPrefabOptions;
    const SegmentSequence* segmentSequence = nullptr;
    std::vector<RandomSegmentSequenceOption> randomSegmentSequenceOptions;
    bool overrideSegment = false;  // master switch of the two overrides
    bool overrideWidth = false;
    FloatValueDeterminer widthDeterminer;
    bool overrideLength = false;
    FloatValueDeterminer lengthDeterminer;
    std::string source;  // where the designer wrote the plan, for messages

    bool isSegmentPlanGenerator() const;
    bool shouldShowOverrideSegment() const { return !isSegmentPlanGenerator(); }

    // The template of the next segment made from this plan: one draw for
    // RandomSegmentPrefab. Not for generators. Throws LevelDataError for a
    // missing template or an empty choice.
    std::string SelectSegmentPrefab() const;
    // The sequence a generator expands to this time: one draw for
    // RandomSegmentSequence. Throws LevelDataError as above.
    const SegmentSequence& SelectGeneratorSequence() const;
    // The plans of SelectGeneratorSequence(). Generators only.
    SegmentPlans GeneratorSegmentPlans() const;

private:
    std::string Where() const;
};
