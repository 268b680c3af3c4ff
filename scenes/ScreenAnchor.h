#pragma once
// Keeps a UI element over a world object: every frame the element's pivot
// goes to where the camera sees the object, and the element takes the
// object's scale. Floating labels of world things (the money pop-ups) are
// UI labels held over their world object by it. Frames without a draw list
// leave the element where it is; it goes with its target all the same.
#include <optional>

#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Camera;
class Canvas;
class Object;

class ScreenAnchor : public Component {
public:
    // Where the element belongs now: its pivot in canvas units from the
    // canvas's bottom-left, and its scale (zero behind the camera).
    struct Place {
        math::Vec2 anchoredPosition{0.0f};
        math::Vec3 scale{1.0f};
    };

    // Scene references. The element is removed with its target.
    Ref<Object> target;
    Camera* camera = nullptr;
    Canvas* canvas = nullptr;  // the element's canvas, anchored at its bottom-left

    // Nothing once the target is gone. Readers outside the frame (a dump of
    // the screen) use it too: without a draw list the element is not moved.
    std::optional<Place> PlaceNow();

    void OnFrame() override;
};
