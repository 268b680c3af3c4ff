#pragma once
// Follows another object's height and depth smoothly while drifting to
// x = 0, with the critically damped step of the camera smoothing.
#include "platform/math/Math.h"
#include "platform/scene/Component.h"

class Transform;

class SmoothFollow : public Component {
public:
    Transform* followedTransform = nullptr;  // scene reference
    float cameraSmoothFollow = 0.2f;         // smoothing time, game seconds

    void OnFrame() override;

private:
    math::Vec3 _currentVelocity{0.0f};
};
