#pragma once
// Turns the primary pointer into drag notifications. A press fixes the
// pivot; while the pointer is held, and when it is released, listeners hear
// how far it is from the pivot in drag units, a fixed share of the screen
// width taken at creation (a later resize does not change it). Each frame
// does exactly one of: press, held, release, nothing, in that order of
// precedence, so a press and a release in one frame is only a press.
#include <vector>

#include "core/IDragInput.h"
#include "core/IDragListener.h"
#include "platform/math/Math.h"
#include "platform/scene/Component.h"

class DragInputController : public Component, public IDragInput {
public:
    float dragUnitMultiplier = 0.083333336f;  // designer-set: share of the screen width per drag unit

    // Listeners hear notifications in order of registration; one added twice
    // hears each twice. Not owned: a listener removes itself before it goes.
    // Adding or removing during a notification takes effect from the next one.
    void AddListener(IDragListener& listener) override;
    // Removes the first registration; nothing if there is none.
    void RemoveListener(IDragListener& listener);

    // Measures from the pointer's current position from now on.
    void ResetPivotPosition();

    void OnCreate() override;
    void OnFrame() override;

private:
    math::Vec2 DragVectorTo(math::Vec2 pointer) const;
    // Each notification walks a copy of the list taken when it starts.
    const std::vector<IDragListener*>& CopyOfListeners();

    math::Vec3 _pivotPosition{0.0f};  // screen pixels; the zero vector until the first press
    float _dragUnit = 0.0f;           // screen pixels, fixed at creation
    std::vector<IDragListener*> _dragListeners;
    std::vector<IDragListener*> _notified;  // reused, so a held pointer does not allocate every frame
};
