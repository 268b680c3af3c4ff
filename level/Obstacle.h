#pragma once
// A level obstacle that can be resized across the track and blown away.
// Its body, collider and model are set by its template.
#include "level/InteractableLevelObject.h"
#include "platform/math/Math.h"

class BoxCollider;
class Rigidbody;
class Transform;

class Obstacle : public InteractableLevelObject {
public:
    Rigidbody* rigidbody = nullptr;      // the body BlowAway pushes
    BoxCollider* boxCollider = nullptr;  // resized with the width
    Transform* obstacleModel = nullptr;  // the visible model, scaled with the width

    // width = updatedWidth; box size and model scale become (updatedWidth, 1, 1).
    // A template without collider or model stops with a LevelDataError.
    void UpdateWidth(float updatedWidth) override;

    // Changes the body's velocity at once by `velocityChange` units per
    // second straight away from world `origin`, whatever its mass; no push
    // from (within 0.00001 of) its own position. A template without a body
    // stops with a LevelDataError.
    void BlowAway(math::Vec3 origin, float velocityChange);
};
