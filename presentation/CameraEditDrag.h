#pragma once
// The tester's hand on the camera while its placement manager edits the
// selected profile (CameraPlacementManager::SetEditProfile): a drag that
// starts anywhere but on a control (a button, toggle, field or drop-down)
// moves the camera rig the way the pointer goes, sideways
// along the rig's right axis, and up the screen forward along its view
// (nearer the board), down the screen back. One screen height of drag moves
// it `unitsPerScreenHeight` world units. The manager writes each move back
// into the profile. Works the same with the mouse (button held) and a finger.
#include "platform/math/Math.h"
#include "platform/scene/Component.h"

class CameraPlacementManager;

class CameraEditDrag : public Component {
public:
    CameraPlacementManager* cameraPlacementManager = nullptr;  // scene reference; its rig is moved
    float unitsPerScreenHeight = 12.0f;

    void OnFrame() override;

private:
    bool _isDragging = false;
    math::Vec2 _lastPointer{0.0f};  // screen pixels
};
