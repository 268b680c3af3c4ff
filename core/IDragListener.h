#pragma once
// Told by the drag input of every press, held frame and release of the
// primary pointer. Vectors are in drag units (see DragInputController),
// measured from where the press began.
#include "platform/math/Math.h"

class IDragListener {
public:
    // A press has begun this frame.
    virtual void DragStarted() = 0;
    // The pointer is held: the vector from the press to the pointer, sent
    // every held frame, also when it is zero or unchanged.
    virtual void Dragged(math::Vec2 dragVector) = 0;
    // The pointer was released: the vector from the press to the release.
    virtual void DragReleased(math::Vec2 dragVector) = 0;

protected:
    ~IDragListener() = default;
};
