#pragma once
// The view the scene is drawn from: the object's world placement, looking
// along its forward axis (+z) with its up axis (+y) up on screen. Of the
// active and enabled cameras, the one that has been so longest is drawn
// (see Renderer). The aspect comes from the screen at each frame; the field
// of view is vertical, so a narrower screen shows less to the sides, not
// less above and below.
#include "platform/math/Math.h"
#include "platform/scene/Component.h"

struct Ray {
    math::Vec3 origin;
    math::Vec3 direction;  // unit length
};

class Camera : public Component {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClip = 0.1f;      // world units
    float farClip = 200.0f;
    // The picture behind everything: a vertical gradient, top to bottom.
    math::Vec4 backgroundTop{0.35f, 0.55f, 0.85f, 1.0f};
    math::Vec4 backgroundBottom{0.75f, 0.85f, 0.95f, 1.0f};

    // World to view space, where the camera looks along -z as GL expects.
    math::Mat4 ViewMatrix() const;
    // View to clip space for a screen of `screenPixels`.
    math::Mat4 ProjectionMatrix(math::Vec2 screenPixels) const;
    // The ray from the camera through a screen point (pixels, origin bottom-left).
    Ray ScreenPointToRay(math::Vec2 screenPoint, math::Vec2 screenPixels) const;
    // Screen pixels (origin bottom-left) of a world point; z is the distance
    // in front of the camera (negative behind it).
    math::Vec3 WorldToScreenPoint(math::Vec3 world, math::Vec2 screenPixels) const;

    // Joins and leaves the renderer's list.
    void OnEnabledInHierarchy() override;
    void OnDisabledInHierarchy() override;

private:
    // The last matrices made and what they were made from: a frame asks for
    // them many times (the renderer, every screen anchor) while they rarely change.
    struct ViewMemo {
        math::Vec3 position{0.0f};
        math::Quat rotation = math::Identity;
        math::Mat4 view{1.0f};
        bool made = false;
    };
    struct ProjectionMemo {
        float fieldOfView = 0.0f;
        float aspect = 0.0f;
        float nearClip = 0.0f;
        float farClip = 0.0f;
        math::Mat4 projection{1.0f};
        bool made = false;
    };
    mutable ViewMemo _view;
    mutable ProjectionMemo _projection;
};
