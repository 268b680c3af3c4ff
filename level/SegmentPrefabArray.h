#pragma once
// A sequence of segment templates, one plan each.
#include <string>
#include <vector>

#include "level/SegmentSequence.h"

class SegmentPrefabArray : public SegmentSequence {
public:
    using SegmentSequence::SegmentSequence;

    std::vector<std::string> segmentPrefabs;

    // One new plan of method SegmentPrefab per template, in order.
    SegmentPlans GenerateSegmentPlans() const override;
};
