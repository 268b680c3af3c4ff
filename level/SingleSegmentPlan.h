#pragma once
// A sequence of one plan.
#include "level/SegmentSequence.h"

class SingleSegmentPlan : public SegmentSequence {
public:
    using SegmentSequence::SegmentSequence;

    std::shared_ptr<const SegmentPlan> segmentPlan;

    // That plan itself, shared. Throws LevelDataError when it is missing.
    SegmentPlans GenerateSegmentPlans() const override;
};
