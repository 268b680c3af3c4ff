#pragma once
// Segment sequences as designer data (levels/sequences.json), by name. Each
// record names its kind and fills the fields of that kind; plans are written
// inline. Sequences refer to segment templates (levels/segments.json) and to
// other sequences by name. LevelData turns them into SegmentSequence objects.
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "level/FloatValueDeterminer.h"
#include "level/SegmentPlan.h"
#include "platform/data/Data.h"

using SegmentTemplateName = NameRef<"segment-templates">;
using SegmentSequenceName = NameRef<"segment-sequences">;

enum class SegmentSequenceKind : std::int32_t {
    SingleSegmentPrefab,
    SingleSegmentPlan,
    SegmentPrefabArray,
    SegmentPlanArray,
    RandomSegmentSequence,
};

struct RandomSegmentPrefabOptionData {
    SegmentTemplateName segmentPrefab;
    std::int32_t weight = 1;
};

struct RandomSegmentSequenceOptionData {
    SegmentSequenceName segmentSequence;
    std::int32_t weight = 1;
};

struct SegmentPlanData {
    SegmentSelectionMethod selectionMethod = SegmentSelectionMethod::SegmentPrefab;
    SegmentTemplateName segmentPrefab;
    std::vector<RandomSegmentPrefabOptionData> randomSegmentPrefabOptions;
    SegmentSequenceName segmentSequence;
    std::vector<RandomSegmentSequenceOptionData> randomSegmentSequenceOptions;
    bool overrideSegment = false;
    bool overrideWidth = false;
    FloatValueDeterminer widthDeterminer;
    bool overrideLength = false;
    FloatValueDeterminer lengthDeterminer;
};

struct RandomSegmentPlanOptionData {
    SegmentPlanData segmentPlan;
    std::int32_t weight = 1;
};

struct RangeIntData {
    std::int32_t min = 4;
    std::int32_t max = 8;
};

struct SegmentSequenceData {
    SegmentSequenceKind kind = SegmentSequenceKind::SegmentPlanArray;
    SegmentTemplateName segmentPrefab;               // SingleSegmentPrefab
    SegmentPlanData segmentPlan;                     // SingleSegmentPlan
    std::vector<SegmentTemplateName> segmentPrefabs;  // SegmentPrefabArray
    std::vector<SegmentPlanData> plans;              // SegmentPlanArray
    std::vector<SegmentPlanData> plansAtTheStart;    // RandomSegmentSequence, and the three below
    RangeIntData randomSegmentPlanCountRange;
    std::vector<RandomSegmentPlanOptionData> randomSegmentPlanOptions;
    std::vector<SegmentPlanData> plansAtTheEnd;
};

// levels/sequences.json
struct SegmentSequenceLibrary {
    std::map<std::string, SegmentSequenceData> sequences;
};

std::span<const EnumName<SegmentSequenceKind>> EnumNamesOf(TypeTag<SegmentSequenceKind>);
std::span<const EnumName<SegmentSelectionMethod>> EnumNamesOf(TypeTag<SegmentSelectionMethod>);
const FieldList<RandomSegmentPrefabOptionData>& FieldsOf(TypeTag<RandomSegmentPrefabOptionData>);
const FieldList<RandomSegmentSequenceOptionData>& FieldsOf(TypeTag<RandomSegmentSequenceOptionData>);
const FieldList<SegmentPlanData>& FieldsOf(TypeTag<SegmentPlanData>);
const FieldList<RandomSegmentPlanOptionData>& FieldsOf(TypeTag<RandomSegmentPlanOptionData>);
const FieldList<RangeIntData>& FieldsOf(TypeTag<RangeIntData>);
const FieldList<SegmentSequenceData>& FieldsOf(TypeTag<SegmentSequenceData>);
const FieldList<SegmentSequenceLibrary>& FieldsOf(TypeTag<SegmentSequenceLibrary>);

// Faults the field lists cannot see, with the file and JSON path: a plan
// without the template or sequence its method needs, a choice without an
// option of positive weight or whose weights pass 32 bits, a range written
// high to low, a sequence that can expand to no plan at all (an empty
// array, or a random run with nothing fixed and a count that can be 0), a
// cycle of sequences (with its path of names), and a sequence whose largest
// expansion passes kMaxPlansPerLevel plans.
std::optional<DataError> CheckLevelRecords(const SegmentSequenceLibrary& library, std::string_view fileName);
