#pragma once
// A fixed run of tutorial levels (levels 1, 2, ...), then a list of
// sequences repeated for ever.
#include <vector>

#include "level/LevelAssigner.h"

class LoopingLevelAssigner : public LevelAssigner {
public:
    using LevelAssigner::LevelAssigner;

    std::vector<const SegmentSequence*> tutorialSegmentSequences;  // designer data, outlives the assigner
    std::vector<const SegmentSequence*> loopingSegmentSequences;

    // Throws LevelDataError for a level below 1, a level beyond the tutorial
    // with no looping sequences, or an empty entry.
    const SegmentSequence& GetSegmentPlanSequenceForLevelNo(std::int32_t levelNumber) const override;
};
