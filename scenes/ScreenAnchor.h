#pragma once
// Keeps a UI element over a world object: every frame the element's pivot
// goes to where the camera sees the object, and the element takes the
// object's scale. Floating labels of world things (the money pop-ups) are
// UI labels held over their world object by it. Frames without a draw list
// leave the element where it is; it goes with its target all the same.
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Camera;
class Canvas;
class Object;

class ScreenAnchor : public Component {
public:
    // Scene references. The element is removed with its target.
    Ref<Object> target;
    Camera* camera = nullptr;
    Canvas* canvas = nullptr;  // the element's canvas, anchored at its bottom-left

    void OnFrame() override;
};
