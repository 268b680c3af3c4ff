#pragma once
// A sequence of designer-written plans.
#include "level/SegmentSequence.h"

class SegmentPlanArray : public SegmentSequence {
public:
    using SegmentSequence::SegmentSequence;

    SegmentPlans plans;

    // The asset's own plans, shared; the list is a copy, so a caller's
    // changes to it never reach the asset.
    SegmentPlans GenerateSegmentPlans() const override { return plans; }
};
