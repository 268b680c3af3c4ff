/*
 * Wraps a template name in a fresh plan on each call, labelled with the sequence it came from.
 */
#include "level/SingleSegmentPrefab.h"

SegmentPlans SingleSegmentPrefab::GenerateSegmentPlans() const {
    auto plan = std::make_shared<SegmentPlan>(segmentPrefab);
    plan->source = "sequence \"" + name() + "\"";
    return {std::move(plan)};
}
