/*
 * Serves its one plan without copying it, so a caller's list shares ownership with the sequence.
 */
#include "level/SingleSegmentPlan.h"

#include "level/LevelDataError.h"

SegmentPlans SingleSegmentPlan::GenerateSegmentPlans() const {
    if (!segmentPlan) throw LevelDataError("sequence \"" + name() + "\" has no segmentPlan");
    return {segmentPlan};
}
