/*
 * A press decides whether a drag begins, and later frames move the rig by the pointer's change
 * since the frame before. Leaving profile editing cancels the drag.
 */
#include "presentation/CameraEditDrag.h"

#include "core/SceneReference.h"
#include "platform/engine/Engine.h"
#include "presentation/CameraPlacementManager.h"

void CameraEditDrag::OnFrame() {
    CameraPlacementManager& manager = Referenced(cameraPlacementManager, "CameraEditDrag", "cameraPlacementManager");
    const Input& input = engine().input();
    if (!manager.isEditingProfile()) {
        _isDragging = false;
        return;
    }
    if (input.IsPointerDown()) {
        // Panels may cover the board; only a press on a control is the control's.
        _isDragging = engine().ui().Raycast(input.pointerPosition()).control == nullptr;
        _lastPointer = input.pointerPosition();
        return;
    }
    if (!_isDragging) return;
    // Height scales both axes, so sideways and upward drags move equally far: at 12 units and 2400
    // pixels, 200 pixels give 1 unit.
    const math::Vec2 moved = (input.pointerPosition() - _lastPointer) * (unitsPerScreenHeight / input.screenSize().y);
    _lastPointer = input.pointerPosition();
    Transform& rig = manager.transform();
    rig.SetPosition(rig.position() + rig.right() * moved.x + rig.forward() * moved.y);
    if (!input.IsPointerHeld()) _isDragging = false;
}
