/*
 * Wraps each template name in its own plan, whose source records the sequence and index for use in
 * later error messages.
 */
#include "level/SegmentPrefabArray.h"

SegmentPlans SegmentPrefabArray::GenerateSegmentPlans() const {
    SegmentPlans plans;
    plans.reserve(segmentPrefabs.size());
    for (std::size_t i = 0; i < segmentPrefabs.size(); ++i) {
        auto plan = std::make_shared<SegmentPlan>(segmentPrefabs[i]);
        plan->source = "sequence \"" + name() + "\" segmentPrefabs/" + std::to_string(i);
        plans.push_back(std::move(plan));
    }
    return plans;
}
