#pragma once
// A component beneath a segment that is told once the segment has drawn its
// size, to fit itself to it.
#include "platform/scene/Component.h"

class Segment;

class SegmentObserver : public Component {
public:
    virtual void SegmentSetUpCompleted(Segment& segment) = 0;
};
