#pragma once
// Fits the game camera to the screen and shakes it. At creation it widens
// the authored field of view on screens narrower than 1:2, so the board
// keeps its width on tall phones (only then: later screen changes keep the
// value). Every shake starts from the camera's local position at creation,
// so shakes in a row never make it drift.
#include "platform/math/Math.h"
#include "platform/scene/Component.h"

class Camera;

class CameraController : public Component {
public:
    Camera* camera = nullptr;  // scene reference: the camera controlled

    // The field of view for a screen of `aspect` (width / height): wider by
    // 0.5625 / aspect below 0.5, else the authored one.
    static float FieldOfViewFor(float defaultFov, float aspect);

    // Stops any running shake and shakes the camera's local position for
    // `shakeDuration` game seconds by up to (x, z, z) of `shakeVector`: its
    // z strength serves for both y and z. Vibrato 10, straight back and
    // forth, fading out.
    void ShakeCamera(float shakeDuration, math::Vec3 shakeVector);
    // Along the camera's forward direction, `magnitude` strong.
    void ShakeCamera(float shakeDuration, float magnitude);

    void OnCreate() override;

private:
    void ResizeCamera();

    float _defaultFov = 60.0f;  // degrees, as authored
    math::Vec3 _initialCameraPosition{0.0f};
};
