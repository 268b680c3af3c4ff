/*
 * Reads the pointer once per frame and passes presses, held frames and releases on to the
 * registered listeners. OnCreate has to run before the first drag, since it sets the divisor used
 * by DragVectorTo. The press sets the pivot from which the later vectors are measured.
 */
#include "presentation/DragInputController.h"

#include <algorithm>

#include "platform/engine/Engine.h"

void DragInputController::AddListener(IDragListener& listener) { _dragListeners.push_back(&listener); }

void DragInputController::RemoveListener(IDragListener& listener) {
    auto found = std::find(_dragListeners.begin(), _dragListeners.end(), &listener);
    if (found != _dragListeners.end()) _dragListeners.erase(found);
}

void DragInputController::ResetPivotPosition() {
    _pivotPosition = math::Vec3(engine().input().pointerPosition(), 0.0f);
}

void DragInputController::OnCreate() {
    // With the default multiplier, a screen 1200 pixels wide gives a unit of about 100 pixels, so
    // a move of 50 pixels reads as 0.5.
    _dragUnit = dragUnitMultiplier * engine().input().screenSize().x;
}

void DragInputController::OnFrame() {
    const Input& input = engine().input();
    if (input.IsPointerDown()) {
        ResetPivotPosition();
        for (IDragListener* listener : CopyOfListeners()) listener->DragStarted();
    } else if (input.IsPointerHeld()) {
        const math::Vec2 dragVector = DragVectorTo(input.pointerPosition());
        for (IDragListener* listener : CopyOfListeners()) listener->Dragged(dragVector);
    } else if (input.IsPointerUp()) {
        const math::Vec2 dragVector = DragVectorTo(input.pointerPosition());
        for (IDragListener* listener : CopyOfListeners()) listener->DragReleased(dragVector);
    }
}

math::Vec2 DragInputController::DragVectorTo(math::Vec2 pointer) const {
    // Both axes share the unit based on the width, so a diagonal drag keeps its angle.
    return {(pointer.x - _pivotPosition.x) / _dragUnit, (pointer.y - _pivotPosition.y) / _dragUnit};
}

// A listener removed during a notification is still in the copy and hears it, so it must stay
// alive until the walk ends. The next call overwrites the same buffer.
const std::vector<IDragListener*>& DragInputController::CopyOfListeners() {
    _notified.assign(_dragListeners.begin(), _dragListeners.end());
    return _notified;
}
