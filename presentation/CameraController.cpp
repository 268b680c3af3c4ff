/*
 * Sets the camera's field of view once and runs shakes as tweens on its local position. OnCreate
 * must come before the first shake, because it records the rest position each shake restores. Both
 * shake calls end in the vector form.
 */
#include "presentation/CameraController.h"

#include "core/SceneReference.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/scene/Object.h"
#include "platform/tween/Tween.h"

namespace {

constexpr float kNarrowestKeptAspect = 0.5f;
constexpr float kReferenceAspect = 0.0625f * 9.0f;  // 9:16

Camera& Controlled(Camera* camera) { return Referenced(camera, "CameraController", "camera"); }

}  // namespace

float CameraController::FieldOfViewFor(float defaultFov, float aspect) {
    // A field of 60 on a 900 by 2000 screen: the aspect 0.45 gives 60 * 0.5625 / 0.45 = 75.
    return aspect < kNarrowestKeptAspect ? defaultFov * kReferenceAspect / aspect : defaultFov;
}

void CameraController::ShakeCamera(float shakeDuration, math::Vec3 shakeVector) {
    Camera& controlled = Controlled(camera);
    Transform& transform = controlled.object().transform();
    // Running tweens are stopped before the position is reset; one left alive could go on moving
    // the camera.
    tween::Kill(static_cast<const Component*>(&controlled));
    tween::Kill(transform);
    transform.SetLocalPosition(_initialCameraPosition);
    tween::ShakePosition(transform, {shakeVector.x, shakeVector.z, shakeVector.z}, shakeDuration, 10, 0.0f, true);
}

void CameraController::ShakeCamera(float shakeDuration, float magnitude) {
    ShakeCamera(shakeDuration, Controlled(camera).object().transform().forward() * magnitude);
}

void CameraController::OnCreate() {
    Camera& controlled = Controlled(camera);
    // Read before ResizeCamera, which overwrites the camera's field with the fitted value.
    _defaultFov = controlled.fieldOfView;
    ResizeCamera();
    _initialCameraPosition = controlled.object().transform().localPosition();
}

void CameraController::ResizeCamera() {
    const math::Vec2 screen = engine().input().screenSize();
    Controlled(camera).fieldOfView = FieldOfViewFor(_defaultFov, screen.x / screen.y);
}
