#pragma once
// A sequence of one segment template.
#include "level/SegmentSequence.h"

class SingleSegmentPrefab : public SegmentSequence {
public:
    using SegmentSequence::SegmentSequence;

    std::string segmentPrefab;

    // One new plan of method SegmentPrefab, nothing overridden.
    SegmentPlans GenerateSegmentPlans() const override;
};
