/*
 * Sizes a segment from its three rules, announces it to the observers beneath it and works out
 * where it ends. SetUp stores all three sizes before notifying, so observers see finished values.
 * Without a custom end, the end placement depends on the length SetUp has drawn.
 */
#include "level/Segment.h"

#include "level/LevelDataError.h"
#include "level/SegmentElementAligner.h"
#include "level/SegmentObserver.h"
#include "platform/scene/Object.h"

namespace {

float Determine(const FloatValueDeterminer* rule, const Object& segment, const char* field) {
    if (rule == nullptr) throw LevelDataError("segment \"" + segment.name() + "\" has no " + field);
    return rule->DetermineValue();
}

template <typename T>
std::vector<T*> ActiveBelow(const Object& root) {
    std::vector<T*> found;
    root.GetComponentsInChildren(found);
    std::erase_if(found, [](T* component) { return !component->IsActiveAndEnabled(); });
    return found;
}

}  // namespace

void Segment::SetUp() {
    // The rules may draw random numbers, so reordering these calls could change the sizes a seed
    // gives.
    width = Determine(widthDeterminer, object(), "widthDeterminer");
    length = Determine(lengthDeterminer, object(), "lengthDeterminer");
    height = Determine(heightDeterminer, object(), "heightDeterminer");
    _segmentObjects = ActiveBelow<SegmentObserver>(object());
    for (SegmentObserver* observer : _segmentObjects) observer->SegmentSetUpCompleted(*this);
}

TransformInfo Segment::CalculateSegmentEndTransformInfo() const {
    if (hasCustomEnd) {
        if (customEnd == nullptr) throw LevelDataError("segment \"" + object().name() + "\" has no customEnd");
        return TransformInfo(customEnd->position(), customEnd->rotation());
    }
    // A segment at (0, 0, 10) facing +z with length 20 ends at (0, 0, 30).
    return TransformInfo(transform().position() + length * transform().forward(), transform().rotation());
}

void Segment::PreviewAlignments() {
    for (SegmentElementAligner* aligner : ActiveBelow<SegmentElementAligner>(object())) aligner->PreviewAlignment();
}
