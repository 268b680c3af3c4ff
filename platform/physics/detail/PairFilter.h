#pragma once
// Which pairs of colliders Bullet's broadphase keeps for contact tests.
// Bullet's own rule (by collision groups) drops every pair of two static or
// kinematic objects, which would hide a kinematic trigger meeting a kinematic
// or static collider. This rule keeps:
// - a pair with a trigger when at least one side has a body;
// - a solid pair when at least one side is dynamic (Bullet's rule);
// and never two colliders of one body. It reads only Bullet's flags and the
// owner id the world stores as each object's user index.
#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

namespace physics::detail {

class PairFilter : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
};

}  // namespace physics::detail
