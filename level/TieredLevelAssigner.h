#pragma once
// Level-number thresholds, each with its sequence: a level takes the tier
// with the highest threshold at or below its number; a number below every
// threshold takes the tier the designer listed first.
#include <vector>

#include "level/LevelAssigner.h"
#include "level/SegmentSequenceLevelNumberMatch.h"

class TieredLevelAssigner : public LevelAssigner {
public:
    using LevelAssigner::LevelAssigner;

    std::vector<SegmentSequenceLevelNumberMatch> segmentSequencesMatches;  // in the designer's order

    // Throws LevelDataError when there are no tiers or the tier's choice fails.
    const SegmentSequence& GetSegmentPlanSequenceForLevelNo(std::int32_t levelNumber) const override;

private:
    // A copy of the tiers by descending threshold; among equal thresholds
    // the designer's order, so the tier listed first wins a tie.
    std::vector<SegmentSequenceLevelNumberMatch> SortedSequenceMatches() const;

    // Built at the first request and kept while the asset is loaded.
    mutable std::vector<SegmentSequenceLevelNumberMatch> _sortedSequenceMatches;
};
