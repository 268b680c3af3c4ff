/*
 * Resolves a plan to a template name or to a nested sequence, drawing by weight where the method
 * is random. Callers have to consult isSegmentPlanGenerator first: each selector tests for its one
 * fixed method and treats every other value as its weighted choice. Missing references throw with
 * the plan's place in the message.
 */
#include "level/SegmentPlan.h"

#include "level/LevelDataError.h"
#include "level/SegmentSequence.h"
#include "level/WeightedChoice.h"

bool SegmentPlan::isSegmentPlanGenerator() const {
    return selectionMethod == SegmentSelectionMethod::SegmentSequence ||
           selectionMethod == SegmentSelectionMethod::RandomSegmentSequence;
}

std::string SegmentPlan::SelectSegmentPrefab() const {
    if (selectionMethod == SegmentSelectionMethod::SegmentPrefab) {
        if (segmentPrefab.empty()) throw LevelDataError(Where() + " names no segmentPrefab");
        return segmentPrefab;
    }
    RandomWeightedElementSelector<std::string> selector;
    // Every option is checked before the draw, so a nameless one fails each time and not just when
    // it is chosen.
    for (const RandomSegmentPrefabOption& option : randomSegmentPrefabOptions) {
        if (option.segmentPrefab.empty()) throw LevelDataError(Where() + " has an option without a segmentPrefab");
        selector.Add(option.segmentPrefab, option.weight);
    }
    return ChooseWeighted(selector, Where() + " randomSegmentPrefabOptions");
}

const SegmentSequence& SegmentPlan::SelectGeneratorSequence() const {
    if (selectionMethod == SegmentSelectionMethod::SegmentSequence) {
        if (segmentSequence == nullptr) throw LevelDataError(Where() + " names no segmentSequence");
        return *segmentSequence;
    }
    RandomWeightedElementSelector<const SegmentSequence*> selector;
    for (const RandomSegmentSequenceOption& option : randomSegmentSequenceOptions) {
        if (option.segmentSequence == nullptr)
            throw LevelDataError(Where() + " has an option without a segmentSequence");
        selector.Add(option.segmentSequence, option.weight);
    }
    // The selector holds pointers, so the reference returned is to the designer's sequence and
    // outlives the local selector.
    return *ChooseWeighted(selector, Where() + " randomSegmentSequenceOptions");
}

SegmentPlans SegmentPlan::GeneratorSegmentPlans() const { return SelectGeneratorSequence().GenerateSegmentPlans(); }

std::string SegmentPlan::Where() const { return "segment plan" + (source.empty() ? std::string() : " at " + source); }
