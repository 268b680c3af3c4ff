#pragma once
// One tier of a tiered level assigner: the first level number it serves and
// its sequence, fixed or drawn by weight.
#include <cstdint>
#include <string>
#include <vector>

#include "level/SegmentPlan.h"

enum class SegmentSequenceSelectionMethod : std::int32_t { Static = 0, Random = 1 };

struct SegmentSequenceLevelNumberMatch {
    std::int32_t levelNumber = 1;
    SegmentSequenceSelectionMethod selectionMethod = SegmentSequenceSelectionMethod::Static;
    const SegmentSequence* segmentSequence = nullptr;  // designer data, outlives the tier
    std::vector<RandomSegmentSequenceOption> randomSegmentSequenceOptions;

    // Static: the sequence; Random: one draw by weight. `where` names the
    // tier in a LevelDataError for a missing sequence or an empty choice.
    const SegmentSequence& SelectSegmentSequence(const std::string& where) const;
};
