#pragma once
// One piece of a level, on the root of a segment template. Its own frame:
// the origin is the segment's start, centred across it, on its floor; z runs
// along its length from 0 to `length`, x across it from -width/2 to
// +width/2, y up from 0 to `height`. SetUp draws the size and tells every
// observer beneath; the end placement is where the next segment starts.
#include <vector>

#include "level/FloatValueDeterminer.h"
#include "level/TransformInfo.h"
#include "platform/scene/Component.h"

class SegmentObserver;
class Transform;

class Segment : public Component {
public:
    // The size rules are designer data (the template's or a plan's); they
    // must outlive the segment. A plan may replace width and length.
    const FloatValueDeterminer* widthDeterminer = &FloatValueDeterminer::Default();
    const FloatValueDeterminer* lengthDeterminer = &FloatValueDeterminer::Default();
    const FloatValueDeterminer* heightDeterminer = &FloatValueDeterminer::Default();
    float width = 0.0f;
    float length = 0.0f;  // along the segment's forward axis
    float height = 0.0f;
    bool hasCustomEnd = false;
    Transform* customEnd = nullptr;  // usually a child of the segment; required with hasCustomEnd

    // Draws width, length and height (in that order), then tells every
    // active observer on this object and below, depth first. Throws
    // LevelDataError for a missing rule.
    void SetUp();
    // World position and rotation of the end, scale (1, 1, 1). Throws
    // LevelDataError when hasCustomEnd is set without a customEnd.
    TransformInfo CalculateSegmentEndTransformInfo() const;
    // The designer tools' preview: every active aligner on this object and
    // below places its element as in a typical copy.
    void PreviewAlignments();

    // The observers found at the last SetUp. Valid until the next SetUp.
    const std::vector<SegmentObserver*>& segmentObjects() const { return _segmentObjects; }

private:
    std::vector<SegmentObserver*> _segmentObjects;
};
