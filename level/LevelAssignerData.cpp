/*
 * Describes the level assigner records to the data loader and checks what the field lists alone
 * cannot express. The enum names and field lists drive the reading of a library; CheckLevelRecords
 * then walks the loaded assigners and hands each to AssignerFault, which passes the tiers of a
 * tiered assigner to TierFault. Each check returns a message or nothing, and the JSON path is
 * built up on the way so that the fault points at the record. Whether a sequence name exists is
 * not checked here.
 */
#include "level/LevelAssignerData.h"

#include <algorithm>
#include <limits>

std::span<const EnumName<LevelAssignerKind>> EnumNamesOf(TypeTag<LevelAssignerKind>) {
    static constexpr EnumName<LevelAssignerKind> names[] = {
        {"LoopingLevelAssigner", LevelAssignerKind::LoopingLevelAssigner},
        {"TieredLevelAssigner", LevelAssignerKind::TieredLevelAssigner},
    };
    return names;
}

std::span<const EnumName<SegmentSequenceSelectionMethod>> EnumNamesOf(TypeTag<SegmentSequenceSelectionMethod>) {
    static constexpr EnumName<SegmentSequenceSelectionMethod> names[] = {
        {"Static", SegmentSequenceSelectionMethod::Static},
        {"Random", SegmentSequenceSelectionMethod::Random},
    };
    return names;
}

// Both segmentSequence and the random options are optional here, since which one a tier needs
// depends on its selectionMethod; TierFault makes that check.
const FieldList<SegmentSequenceLevelNumberMatchData>& FieldsOf(TypeTag<SegmentSequenceLevelNumberMatchData>) {
    static const FieldList<SegmentSequenceLevelNumberMatchData> fields{
        Optional("levelNumber", &SegmentSequenceLevelNumberMatchData::levelNumber),
        Optional("selectionMethod", &SegmentSequenceLevelNumberMatchData::selectionMethod),
        Optional("segmentSequence", &SegmentSequenceLevelNumberMatchData::segmentSequence),
        Optional("randomSegmentSequenceOptions", &SegmentSequenceLevelNumberMatchData::randomSegmentSequenceOptions),
    };
    return fields;
}

// Only kind is required: each list belongs to one kind of assigner, and AssignerFault asks for the
// one that the kind uses.
const FieldList<LevelAssignerData>& FieldsOf(TypeTag<LevelAssignerData>) {
    static const FieldList<LevelAssignerData> fields{
        Required("kind", &LevelAssignerData::kind),
        Optional("tutorialSegmentSequences", &LevelAssignerData::tutorialSegmentSequences),
        Optional("loopingSegmentSequences", &LevelAssignerData::loopingSegmentSequences),
        Optional("segmentSequencesMatches", &LevelAssignerData::segmentSequencesMatches),
    };
    return fields;
}

const FieldList<LevelAssignerLibrary>& FieldsOf(TypeTag<LevelAssignerLibrary>) {
    static const FieldList<LevelAssignerLibrary> fields{
        Required("assigners", &LevelAssignerLibrary::assigners, Declares{"level-assigners"}),
    };
    return fields;
}

namespace {

std::optional<std::string> TierFault(const SegmentSequenceLevelNumberMatchData& tier) {
    if (tier.selectionMethod == SegmentSequenceSelectionMethod::Static)
        return tier.segmentSequence.name.empty() ? std::optional<std::string>("expected a segmentSequence")
                                                 : std::nullopt;
    // Negative weights count as 0, so 3, -2 and 5 add up to 8. Summing in 64 bits lets the total
    // pass the 32-bit limit and still be compared with it; a total of exactly 2147483647 is
    // accepted.
    std::int64_t total = 0;
    for (const RandomSegmentSequenceOptionData& option : tier.randomSegmentSequenceOptions)
        total += std::max<std::int64_t>(option.weight, 0);
    if (total == 0) return "expected at least one option with a positive weight";
    if (total > std::numeric_limits<std::int32_t>::max())
        return "the weights add up to " + std::to_string(total) + ", past 2147483647";
    return std::nullopt;
}

// On entry `at` is the path of the assigner. It is extended only when a tier is at fault, for
// example by /segmentSequencesMatches/2 for the third; a missing list is reported at the assigner
// itself.
std::optional<std::string> AssignerFault(const LevelAssignerData& assigner, std::string& at) {
    if (assigner.kind == LevelAssignerKind::LoopingLevelAssigner) {
        if (assigner.loopingSegmentSequences.empty())
            return "expected loopingSegmentSequences: the levels after the tutorial take them";
        return std::nullopt;
    }
    if (assigner.segmentSequencesMatches.empty()) return "expected segmentSequencesMatches: at least one tier";
    for (std::size_t i = 0; i < assigner.segmentSequencesMatches.size(); ++i) {
        if (auto fault = TierFault(assigner.segmentSequencesMatches[i])) {
            at += "/segmentSequencesMatches/" + std::to_string(i);
            return fault;
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<DataError> CheckLevelRecords(const LevelAssignerLibrary& library, std::string_view fileName) {
    for (const auto& [name, assigner] : library.assigners) {
        std::string at = "/assigners";
        JsonPath::AppendToken(at, name);
        // The first fault ends the check, and assigners are visited in the map's name order, not
        // in the order of the file.
        if (auto fault = AssignerFault(assigner, at)) return DataError{std::string(fileName), at, *fault};
    }
    return std::nullopt;
}
