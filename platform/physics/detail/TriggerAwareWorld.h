#pragma once
// Bullet's dynamics world, except that it works out a kinematic body's
// velocity at each step only where the velocity can push something. A
// kinematic trigger pushes nothing (a turning board's slot colliders), so its
// velocity over the last step is worked out only when asked, from the pose the
// step started from (its interpolation transform, which the physics world
// sets before moving it) to its pose now: see KinematicVelocity.
#include <btBulletDynamicsCommon.h>
#include <LinearMath/btTransformUtil.h>

namespace physics::detail {

class TriggerAwareWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    // A kinematic trigger's velocities over the last step of `step` seconds (0: none yet).
    static void KinematicVelocity(const btRigidBody& body, btScalar step, btVector3& linear, btVector3& angular) {
        linear.setZero();
        angular.setZero();
        if (step > 0.0f) {
            btTransformUtil::calculateVelocity(body.getInterpolationWorldTransform(), body.getWorldTransform(), step,
                                               linear, angular);
        }
    }

protected:
    void saveKinematicState(btScalar timeStep) override {
        for (int i = 0; i < m_collisionObjects.size(); ++i) {
            btRigidBody* body = btRigidBody::upcast(m_collisionObjects[i]);
            if (body != nullptr && body->isKinematicObject() && body->hasContactResponse() &&
                body->getActivationState() != ISLAND_SLEEPING) {
                body->saveKinematicState(timeStep);
            }
        }
    }
};

}  // namespace physics::detail
