/*
 * Builds a level's plan list as a copy of the fixed start, then the weighted draws, then the fixed
 * end. The options are checked and loaded into the selector before the count is drawn, so a
 * missing plan fails without using up a random number.
 */
#include "level/RandomSegmentSequence.h"

#include <string>

#include "level/LevelDataError.h"
#include "level/LevelLimits.h"
#include "level/WeightedChoice.h"

SegmentPlans RandomSegmentSequence::GenerateSegmentPlans() const {
    SegmentPlans plans = plansAtTheStart;
    RandomWeightedElementSelector<std::shared_ptr<const SegmentPlan>> selector;
    for (const RandomSegmentPlanOption& option : randomSegmentPlanOptions) {
        if (!option.segmentPlan)
            throw LevelDataError("sequence \"" + name() + "\" has a randomSegmentPlanOptions entry without a segmentPlan");
        // Plans are told apart by pointer: one listed with weight 2 and again with 5 counts as 5,
        // not 7.
        selector.Add(option.segmentPlan, option.weight);
    }
    const std::int32_t count = randomSegmentPlanCountRange.RandomValue();
    if (count > kMaxPlansPerLevel)
        throw LevelDataError("sequence \"" + name() + "\" draws " + std::to_string(count) +
                             " random plans, more than the " + std::to_string(kMaxPlansPerLevel) + " a level may hold");
    // The guard keeps a negative count from turning into a huge size in the cast.
    if (count > 0) plans.reserve(plans.size() + static_cast<std::size_t>(count) + plansAtTheEnd.size());
    const std::string what = "sequence \"" + name() + "\" randomSegmentPlanOptions";
    for (std::int32_t i = 0; i < count; ++i) plans.push_back(ChooseWeighted(selector, what));
    plans.insert(plans.end(), plansAtTheEnd.begin(), plansAtTheEnd.end());
    return plans;
}
