/*
 * Moves the object one damped step a frame towards a goal taken from the followed object.
 */
#include "presentation/SmoothFollow.h"

#include "core/SceneReference.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Object.h"
#include "presentation/CriticalDamping.h"

void SmoothFollow::OnFrame() {
    const math::Vec3 followed = Referenced(followedTransform, "SmoothFollow", "followedTransform").position();
    // A followed object at (3, 2, -5) gives the goal (0, 2, -5).
    const math::Vec3 goal{0.0f, followed.y, followed.z};
    Transform& own = object().transform();
    own.SetPosition(SmoothDamp(own.position(), goal, _currentVelocity, cameraSmoothFollow, kUnlimitedSpeed,
                               engine().clock().deltaTime()));
}
