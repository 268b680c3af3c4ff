/*
 * Resizes an obstacle's collider and model together and pushes its body away from a point. Both
 * operations check the pointers they need before changing anything, so a failed call leaves the
 * obstacle as it was.
 */
#include "level/Obstacle.h"

#include <glm/geometric.hpp>

#include "level/LevelDataError.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Object.h"

void Obstacle::UpdateWidth(float updatedWidth) {
    if (boxCollider == nullptr || obstacleModel == nullptr)
        throw LevelDataError("obstacle '" + object().name() + "' has no " +
                             (boxCollider == nullptr ? "boxCollider" : "obstacleModel"));
    width = updatedWidth;
    boxCollider->SetSize({updatedWidth, 1.0f, 1.0f});
    obstacleModel->SetLocalScale({updatedWidth, 1.0f, 1.0f});
}

void Obstacle::BlowAway(math::Vec3 origin, float velocityChange) {
    if (rigidbody == nullptr) throw LevelDataError("obstacle '" + object().name() + "' has no rigidbody");
    const math::Vec3 d = transform().position() - origin;
    const float length = glm::length(d);
    // At zero distance the division would give NaN, so the direction becomes zero instead. An
    // offset of (3, 0, 4) gives (0.6, 0, 0.8).
    const math::Vec3 u = length > 0.00001f ? d / length : math::Vec3{0.0f};
    rigidbody->AddForce(u * velocityChange, ForceMode::VelocityChange);
}
