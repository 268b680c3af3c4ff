#pragma once
// A randomised run: fixed plans at the start, a random number of weighted
// draws among plan options, fixed plans at the end.
#include <cstdint>
#include <memory>
#include <vector>

#include "level/RangeInt.h"
#include "level/SegmentSequence.h"

struct RandomSegmentPlanOption {
    std::shared_ptr<const SegmentPlan> segmentPlan;
    std::int32_t weight = 1;
};

class RandomSegmentSequence : public SegmentSequence {
public:
    using SegmentSequence::SegmentSequence;

    SegmentPlans plansAtTheStart;
    RangeInt randomSegmentPlanCountRange{4, 8};
    std::vector<RandomSegmentPlanOption> randomSegmentPlanOptions;
    SegmentPlans plansAtTheEnd;

    // Draws the count, then one option per random plan (independent draws).
    // A count of 0 or less adds none. Throws LevelDataError for an empty
    // option, an empty choice, or a count above kMaxPlansPerLevel.
    SegmentPlans GenerateSegmentPlans() const override;
};
