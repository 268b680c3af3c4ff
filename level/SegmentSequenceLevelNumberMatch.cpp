/*
 * Resolves one tier to the sequence a level will use, either the fixed one or a weighted draw made
 * anew on each call.
 */
#include "level/SegmentSequenceLevelNumberMatch.h"

#include "level/LevelDataError.h"
#include "level/WeightedChoice.h"

const SegmentSequence& SegmentSequenceLevelNumberMatch::SelectSegmentSequence(const std::string& where) const {
    if (selectionMethod == SegmentSequenceSelectionMethod::Static) {
        if (segmentSequence == nullptr) throw LevelDataError(where + " names no segmentSequence");
        return *segmentSequence;
    }
    RandomWeightedElementSelector<const SegmentSequence*> selector;
    for (const RandomSegmentSequenceOption& option : randomSegmentSequenceOptions) {
        if (option.segmentSequence == nullptr) throw LevelDataError(where + " has an option without a segmentSequence");
        selector.Add(option.segmentSequence, option.weight);
    }
    // The selector holds pointers, so the returned reference is to the designer's own sequence and
    // outlives this local.
    return *ChooseWeighted(selector, where + " randomSegmentSequenceOptions");
}
