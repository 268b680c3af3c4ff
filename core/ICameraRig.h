#pragma once
// The camera rig as the game reaches it (CameraPlacementManager): the
// director places it for play, a camera target registers itself, and
// whatever faces the player turns to the camera.
#include "core/CameraTargetKey.h"
#include "platform/math/Math.h"

class Camera;
class Transform;

class ICameraRig {
public:
    // Moves to the profile that follows the player.
    virtual void TransitionToFollowPlayer() = 0;
    virtual void RegisterCameraTarget(Transform& targetTransform, CameraTargetKey targetKey) = 0;
    // The rig's camera; valid as long as the scene.
    virtual const Camera& GameCamera() const = 0;
    // Where the rig stands, in the world.
    virtual math::Vec3 RigPosition() const = 0;

protected:
    ~ICameraRig() = default;
};
