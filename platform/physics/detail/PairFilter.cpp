/*
 * Compares owner ids first, then applies the looser trigger rule or the stricter solid rule,
 * reading the flags of both objects.
 */
#include "platform/physics/detail/PairFilter.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

namespace physics::detail {

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
    const auto* a = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
    if (a->getUserIndex() == b->getUserIndex()) return false;
    // No contact response marks a trigger: a kinematic trigger against a static collider is kept,
    // while two static objects are dropped.
    if (!a->hasContactResponse() || !b->hasContactResponse()) return !(a->isStaticObject() && b->isStaticObject());
    return !a->isStaticOrKinematicObject() || !b->isStaticOrKinematicObject();
}

}  // namespace physics::detail
