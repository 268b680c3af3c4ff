/*
 * Finds a level's tier by walking a copy of the tiers sorted from the highest threshold down and
 * stopping at the first one the level reaches.
 */
#include "level/TieredLevelAssigner.h"

#include <algorithm>
#include <string>

#include "level/LevelDataError.h"

const SegmentSequence& TieredLevelAssigner::GetSegmentPlanSequenceForLevelNo(std::int32_t levelNumber) const {
    const std::string what = "level assigner \"" + name() + "\"";
    if (segmentSequencesMatches.empty()) throw LevelDataError(what + " has no segmentSequencesMatches");
    // Sorted once; later edits to segmentSequencesMatches are not picked up.
    if (_sortedSequenceMatches.empty()) _sortedSequenceMatches = SortedSequenceMatches();
    // Thresholds 1, 10 and 5 are walked as 10, 5, 1, so level 7 takes the tier from 5.
    for (const SegmentSequenceLevelNumberMatch& tier : _sortedSequenceMatches) {
        if (tier.levelNumber <= levelNumber)
            return tier.SelectSegmentSequence(what + " tier from level " + std::to_string(tier.levelNumber));
    }
    // Taken from the unsorted list: with tiers 5 then 3, level 1 gets the tier from 5.
    const SegmentSequenceLevelNumberMatch& first = segmentSequencesMatches.front();
    return first.SelectSegmentSequence(what + " tier from level " + std::to_string(first.levelNumber));
}

std::vector<SegmentSequenceLevelNumberMatch> TieredLevelAssigner::SortedSequenceMatches() const {
    std::vector<SegmentSequenceLevelNumberMatch> sorted = segmentSequencesMatches;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return a.levelNumber > b.levelNumber; });
    return sorted;
}
