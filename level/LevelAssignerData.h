#pragma once
// Level assigners as designer data (levels/assigners.json), by name; each
// record names its kind. Assigners refer to sequences by name.
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "level/SegmentSequenceData.h"
#include "level/SegmentSequenceLevelNumberMatch.h"
#include "platform/data/Data.h"

enum class LevelAssignerKind : std::int32_t { LoopingLevelAssigner, TieredLevelAssigner };

struct SegmentSequenceLevelNumberMatchData {
    std::int32_t levelNumber = 1;
    SegmentSequenceSelectionMethod selectionMethod = SegmentSequenceSelectionMethod::Static;
    SegmentSequenceName segmentSequence;
    std::vector<RandomSegmentSequenceOptionData> randomSegmentSequenceOptions;
};

struct LevelAssignerData {
    LevelAssignerKind kind = LevelAssignerKind::LoopingLevelAssigner;
    std::vector<SegmentSequenceName> tutorialSegmentSequences;  // LoopingLevelAssigner
    std::vector<SegmentSequenceName> loopingSegmentSequences;
    std::vector<SegmentSequenceLevelNumberMatchData> segmentSequencesMatches;  // TieredLevelAssigner
};

// levels/assigners.json
struct LevelAssignerLibrary {
    std::map<std::string, LevelAssignerData> assigners;
};

std::span<const EnumName<LevelAssignerKind>> EnumNamesOf(TypeTag<LevelAssignerKind>);
std::span<const EnumName<SegmentSequenceSelectionMethod>> EnumNamesOf(TypeTag<SegmentSequenceSelectionMethod>);
const FieldList<SegmentSequenceLevelNumberMatchData>& FieldsOf(TypeTag<SegmentSequenceLevelNumberMatchData>);
const FieldList<LevelAssignerData>& FieldsOf(TypeTag<LevelAssignerData>);
const FieldList<LevelAssignerLibrary>& FieldsOf(TypeTag<LevelAssignerLibrary>);

// Faults the field lists cannot see: a looping assigner without looping
// sequences, a tiered one without tiers, a tier without its
// sequence or an option of positive weight, weights past 32 bits.
std::optional<DataError> CheckLevelRecords(const LevelAssignerLibrary& library, std::string_view fileName);
