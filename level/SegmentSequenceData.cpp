/*
 * Maps the sequence records of the designer data to their JSON keys and checks what a single
 * field's rule cannot see. The enum name tables and field lists come first; they let records load
 * with fields left out, because which ones are needed depends on a sequence's kind or a plan's
 * selection method. CheckLevelRecords then runs one SequenceChecker over the loaded library, which
 * follows references from sequence to plan to nested sequence and works out the largest number of
 * plans each can yield. A problem at any depth is thrown as a Fault carrying its JSON path, and
 * the first one becomes the returned DataError.
 */
#include "level/SegmentSequenceData.h"

#include <algorithm>
#include <limits>
#include <set>

#include "level/LevelLimits.h"

std::span<const EnumName<SegmentSequenceKind>> EnumNamesOf(TypeTag<SegmentSequenceKind>) {
    // Static storage, because the returned span only points at the table and must stay valid after
    // the call.
    static constexpr EnumName<SegmentSequenceKind> names[] = {
        {"SingleSegmentPrefab", SegmentSequenceKind::SingleSegmentPrefab},
        {"SingleSegmentPlan", SegmentSequenceKind::SingleSegmentPlan},
        {"SegmentPrefabArray", SegmentSequenceKind::SegmentPrefabArray},
        {"SegmentPlanArray", SegmentSequenceKind::SegmentPlanArray},
        {"RandomSegmentSequence", SegmentSequenceKind::RandomSegmentSequence},
    };
    return names;
}

std::span<const EnumName<SegmentSelectionMethod>> EnumNamesOf(TypeTag<SegmentSelectionMethod>) {
    static constexpr EnumName<SegmentSelectionMethod> names[] = {
        {"SegmentPrefab", SegmentSelectionMethod::SegmentPrefab},
        {"RandomSegmentPrefab", SegmentSelectionMethod::RandomSegmentPrefab},
        {"SegmentSequence", SegmentSelectionMethod::SegmentSequence},
        {"RandomSegmentSequence", SegmentSelectionMethod::RandomSegmentSequence},
    };
    return names;
}

// A weight of 0 leaves an option out of the draw; a negative one is a slip.
constexpr InRange kWeightRange{0, std::numeric_limits<std::int32_t>::max()};

const FieldList<RandomSegmentPrefabOptionData>& FieldsOf(TypeTag<RandomSegmentPrefabOptionData>) {
    static const FieldList<RandomSegmentPrefabOptionData> fields{
        Required("segmentPrefab", &RandomSegmentPrefabOptionData::segmentPrefab),
        Optional("weight", &RandomSegmentPrefabOptionData::weight, kWeightRange),
    };
    return fields;
}

const FieldList<RandomSegmentSequenceOptionData>& FieldsOf(TypeTag<RandomSegmentSequenceOptionData>) {
    static const FieldList<RandomSegmentSequenceOptionData> fields{
        Required("segmentSequence", &RandomSegmentSequenceOptionData::segmentSequence),
        Optional("weight", &RandomSegmentSequenceOptionData::weight, kWeightRange),
    };
    return fields;
}

const FieldList<SegmentPlanData>& FieldsOf(TypeTag<SegmentPlanData>) {
    // Every key is optional here, since each selection method reads different ones; PlanPlans
    // reports the one that a method needs and does not find.
    static const FieldList<SegmentPlanData> fields{
        Optional("selectionMethod", &SegmentPlanData::selectionMethod),
        Optional("segmentPrefab", &SegmentPlanData::segmentPrefab),
        Optional("randomSegmentPrefabOptions", &SegmentPlanData::randomSegmentPrefabOptions),
        Optional("segmentSequence", &SegmentPlanData::segmentSequence),
        Optional("randomSegmentSequenceOptions", &SegmentPlanData::randomSegmentSequenceOptions),
        Optional("overrideSegment", &SegmentPlanData::overrideSegment),
        Optional("overrideWidth", &SegmentPlanData::overrideWidth),
        Optional("widthDeterminer", &SegmentPlanData::widthDeterminer),
        Optional("overrideLength", &SegmentPlanData::overrideLength),
        Optional("lengthDeterminer", &SegmentPlanData::lengthDeterminer),
    };
    return fields;
}

const FieldList<RandomSegmentPlanOptionData>& FieldsOf(TypeTag<RandomSegmentPlanOptionData>) {
    static const FieldList<RandomSegmentPlanOptionData> fields{
        Required("segmentPlan", &RandomSegmentPlanOptionData::segmentPlan),
        Optional("weight", &RandomSegmentPlanOptionData::weight, kWeightRange),
    };
    return fields;
}

const FieldList<RangeIntData>& FieldsOf(TypeTag<RangeIntData>) {
    // Both ends must be written, but their order is not checked until RandomPlans compares them.
    static const FieldList<RangeIntData> fields{
        Required("min", &RangeIntData::min),
        Required("max", &RangeIntData::max),
    };
    return fields;
}

const FieldList<SegmentSequenceData>& FieldsOf(TypeTag<SegmentSequenceData>) {
    // Only the kind is required. SequencePlans decides from it which of the other fields must be
    // filled; the rest are ignored.
    static const FieldList<SegmentSequenceData> fields{
        Required("kind", &SegmentSequenceData::kind),
        Optional("segmentPrefab", &SegmentSequenceData::segmentPrefab),
        Optional("segmentPlan", &SegmentSequenceData::segmentPlan),
        Optional("segmentPrefabs", &SegmentSequenceData::segmentPrefabs),
        Optional("plans", &SegmentSequenceData::plans),
        Optional("plansAtTheStart", &SegmentSequenceData::plansAtTheStart),
        Optional("randomSegmentPlanCountRange", &SegmentSequenceData::randomSegmentPlanCountRange),
        Optional("randomSegmentPlanOptions", &SegmentSequenceData::randomSegmentPlanOptions),
        Optional("plansAtTheEnd", &SegmentSequenceData::plansAtTheEnd),
    };
    return fields;
}

const FieldList<SegmentSequenceLibrary>& FieldsOf(TypeTag<SegmentSequenceLibrary>) {
    static const FieldList<SegmentSequenceLibrary> fields{
        Required("sequences", &SegmentSequenceLibrary::sequences, Declares{"segment-sequences"}),
    };
    return fields;
}

namespace {

// Thrown from any depth of the walk and caught in CheckLevelRecords, so the counting methods can
// return plain numbers. `at` is the path of the faulty value inside the file, which the catcher
// completes with the file name.
struct Fault {
    std::string at;
    std::string message;
};

std::string JoinPath(const std::string& at, std::string_view key) {
    std::string path = at;
    JsonPath::AppendToken(path, key);
    return path;
}
// For list entries: "/a/plans" and 2 give "/a/plans/2".
std::string JoinPath(const std::string& at, std::size_t index) { return at + "/" + std::to_string(index); }

// Plan counts saturate just past the limit, so no sum or product overflows.
constexpr std::int64_t kPastLimit = kMaxPlansPerLevel + 1;
// A clamped count still compares greater than kMaxPlansPerLevel, so MostPlans rejects it although
// the exact number is lost.
std::int64_t Saturated(std::int64_t count) { return std::min(count, kPastLimit); }

// An empty list also sums to 0 and is refused. The upper limit is the one
// RandomWeightedElementSelector::SelectOne throws on, so it is reported at load rather than at a
// draw.
template <typename Option>
void CheckWeights(const std::vector<Option>& options, const std::string& at) {
    // Summed in 64 bits: two weights of 2147483647 give 4294967294, which a 32-bit total could not
    // hold.
    std::int64_t total = 0;
    for (const Option& option : options) total += std::max<std::int64_t>(option.weight, 0);
    if (total == 0) throw Fault{at, "expected at least one option with a positive weight"};
    if (total > std::numeric_limits<std::int32_t>::max())
        throw Fault{at, "the weights add up to " + std::to_string(total) + ", past 2147483647"};
}

// ReversedRangeKey gives the key of the range whose ends are the wrong way round, or null if there
// is none; the key is added to the path so the message points at that range.
void CheckRange(const FloatValueDeterminer& determiner, const std::string& at) {
    if (const char* key = ReversedRangeKey(determiner)) throw Fault{JoinPath(at, key), kReversedRangeFault};
}

// Walks the sequences depth first: the faults of each plan, cycles, and the
// largest number of plans each sequence can expand to.
class SequenceChecker {
public:
    // Keeps a reference, so the library must outlive the checker.
    explicit SequenceChecker(const SegmentSequenceLibrary& library) : _library(library) {}

    std::int64_t MostPlans(const std::string& name) {
        // A sequence used in many places is walked once; later uses take the stored count.
        if (auto done = _most.find(name); done != _most.end()) return done->second;
        auto found = _library.sequences.find(name);
        if (found == _library.sequences.end()) return 0;  // an unknown name is reported when names resolve
        // A name still on the path is being expanded further out, so following it again would
        // never end. This must come before the push below, or every sequence would find itself.
        if (auto open = std::find(_path.begin(), _path.end(), name); open != _path.end()) {
            std::string cycle;
            // With A -> B -> C on the path and B met again, the message reads "B" -> "C" -> "B"; A
            // only leads into the cycle and is left out.
            for (auto it = open; it != _path.end(); ++it) cycle += "\"" + *it + "\" -> ";
            throw Fault{JoinPath("/sequences", name), "segment sequences form a cycle: " + cycle + "\"" + name + "\""};
        }
        // Pushed before the plans are walked so that nested calls can see it. A Fault skips the
        // pop, which does no harm because the walk ends there.
        _path.push_back(name);
        const std::int64_t most = SequencePlans(found->second, JoinPath("/sequences", name));
        _path.pop_back();
        // Tested for each sequence as it finishes, so the path names the innermost sequence that
        // passes the limit, not one that merely refers to it. Exactly kMaxPlansPerLevel is
        // accepted.
        if (most > kMaxPlansPerLevel)
            throw Fault{JoinPath("/sequences", name), "can expand to more than " + std::to_string(kMaxPlansPerLevel) +
                                                          " segment plans, the most a level may hold"};
        _most[name] = most;
        return most;
    }

private:
    std::int64_t SequencePlans(const SegmentSequenceData& sequence, const std::string& at) {
        switch (sequence.kind) {
            case SegmentSequenceKind::SingleSegmentPrefab:
                if (sequence.segmentPrefab.name.empty()) throw Fault{at, "expected a segmentPrefab"};
                return 1;
            case SegmentSequenceKind::SingleSegmentPlan:
                return PlanPlans(sequence.segmentPlan, JoinPath(at, "segmentPlan"));
            case SegmentSequenceKind::SegmentPrefabArray:
                if (sequence.segmentPrefabs.empty())
                    throw Fault{JoinPath(at, "segmentPrefabs"), "expected at least one segment template"};
                return Saturated(static_cast<std::int64_t>(sequence.segmentPrefabs.size()));
            case SegmentSequenceKind::SegmentPlanArray:
                if (sequence.plans.empty()) throw Fault{JoinPath(at, "plans"), "expected at least one plan"};
                return ListPlans(sequence.plans, JoinPath(at, "plans"));
            case SegmentSequenceKind::RandomSegmentSequence:
                return RandomPlans(sequence, at);
        }
        // Reached only by a value that is none of the cases above.
        return 0;
    }

    std::int64_t RandomPlans(const SegmentSequenceData& sequence, const std::string& at) {
        const RangeIntData& range = sequence.randomSegmentPlanCountRange;
        if (range.min > range.max)
            throw Fault{JoinPath(at, "randomSegmentPlanCountRange"),
                        "expected min at most max, found " + std::to_string(range.min) + " > " +
                            std::to_string(range.max)};
        // A min of 0 or less allows a draw of no random plans, so without fixed plans the sequence
        // could come out empty.
        if (sequence.plansAtTheStart.empty() && sequence.plansAtTheEnd.empty() && range.min <= 0)
            throw Fault{at,
                        "can make a level of no segments: expected plansAtTheStart, plansAtTheEnd or a "
                        "randomSegmentPlanCountRange min of at least 1"};
        std::int64_t most = ListPlans(sequence.plansAtTheStart, JoinPath(at, "plansAtTheStart")) +
                            ListPlans(sequence.plansAtTheEnd, JoinPath(at, "plansAtTheEnd"));
        // The worst case uses the top of the range; a negative max counts as no random plans.
        const std::int64_t count = std::max(sequence.randomSegmentPlanCountRange.max, std::int32_t{0});
        // Without random plans the options are never drawn from, so they may be left empty.
        if (count == 0) return Saturated(most);
        const std::string options = JoinPath(at, "randomSegmentPlanOptions");
        CheckWeights(sequence.randomSegmentPlanOptions, options);
        std::int64_t largest = 0;
        for (std::size_t i = 0; i < sequence.randomSegmentPlanOptions.size(); ++i) {
            const RandomSegmentPlanOptionData& option = sequence.randomSegmentPlanOptions[i];
            const std::int64_t plans = PlanPlans(option.segmentPlan, JoinPath(JoinPath(options, i), "segmentPlan"));
            // Options of weight 0 are still walked for faults but cannot be drawn, so they do not
            // raise the count. With max 8, an option of 1 plan and one of 3 give 8 * 3 = 24, or 8
            // if the second has weight 0.
            if (option.weight > 0) largest = std::max(largest, plans);
        }
        // The draws are independent, so the largest option may come up every time.
        return Saturated(most + Saturated(count * largest));
    }

    // An empty list gives 0; a caller that needs entries checks for them first.
    std::int64_t ListPlans(const std::vector<SegmentPlanData>& plans, const std::string& at) {
        std::int64_t total = 0;
        for (std::size_t i = 0; i < plans.size(); ++i) total = Saturated(total + PlanPlans(plans[i], JoinPath(at, i)));
        return total;
    }

    std::int64_t PlanPlans(const SegmentPlanData& plan, const std::string& at) {
        // The determiners are checked only when the master switch and their own switch are both
        // on; otherwise their values are not looked at.
        if (plan.overrideSegment && plan.overrideWidth)
            CheckRange(plan.widthDeterminer, JoinPath(at, "widthDeterminer"));
        if (plan.overrideSegment && plan.overrideLength)
            CheckRange(plan.lengthDeterminer, JoinPath(at, "lengthDeterminer"));
        switch (plan.selectionMethod) {
            case SegmentSelectionMethod::SegmentPrefab:
                if (plan.segmentPrefab.name.empty()) throw Fault{at, "expected a segmentPrefab"};
                return 1;
            case SegmentSelectionMethod::RandomSegmentPrefab:
                CheckWeights(plan.randomSegmentPrefabOptions, JoinPath(at, "randomSegmentPrefabOptions"));
                // Whichever template is drawn, the plan stands for one segment.
                return 1;
            case SegmentSelectionMethod::SegmentSequence:
                if (plan.segmentSequence.name.empty()) throw Fault{at, "expected a segmentSequence"};
                // The recursion closes here: MostPlans finds cycles and applies the limit to the
                // nested sequence.
                return MostPlans(plan.segmentSequence.name);
            case SegmentSelectionMethod::RandomSegmentSequence: {
                const std::string options = JoinPath(at, "randomSegmentSequenceOptions");
                CheckWeights(plan.randomSegmentSequenceOptions, options);
                std::int64_t largest = 0;
                for (const RandomSegmentSequenceOptionData& option : plan.randomSegmentSequenceOptions) {
                    // Called for weight 0 too, so a cycle or fault behind an option that is never
                    // drawn is still reported.
                    const std::int64_t plans = MostPlans(option.segmentSequence.name);
                    if (option.weight > 0) largest = std::max(largest, plans);
                }
                // One sequence is drawn per plan, so the largest counts and not the sum: options
                // of 4 and 7 plans give 7.
                return largest;
            }
        }
        return 0;
    }

    const SegmentSequenceLibrary& _library;
    std::vector<std::string> _path;              // sequences being walked, outermost first
    // Written only after the limit check, so each stored count is at most kMaxPlansPerLevel.
    std::map<std::string, std::int64_t> _most;  // finished sequences
};

}  // namespace

std::optional<DataError> CheckLevelRecords(const SegmentSequenceLibrary& library, std::string_view fileName) {
    SequenceChecker checker(library);
    try {
        // Starts from every sequence, so those no other sequence refers to are checked as well.
        // The counts themselves are not needed here.
        for (const auto& entry : library.sequences) checker.MostPlans(entry.first);
    } catch (const Fault& fault) {
        return DataError{std::string(fileName), fault.at, fault.message};
    }
    return std::nullopt;
}
