#pragma once
// A collision shape on an object, solid or a trigger. Solid colliders push
// and are pushed; a trigger pushes nothing and reports contact begins to the
// components of both objects (see Component::OnTriggerContactBegin).
//
// A collider belongs to the nearest Rigidbody on its object or above it; a
// collider without one is static. The owner is looked up when the collider
// enters the world and whenever a body enters or leaves it. At every physics
// step a collider takes its object's world placement and world (lossy) scale,
// except a dynamic body's, which the simulation moves.
//
// The collider is in the physics world while it is active and enabled: it
// leaves at once when its object goes inactive or is destroyed, and reports
// nothing more.
#include <memory>

#include "platform/math/Math.h"
#include "platform/scene/Component.h"

class PhysicsWorld;
class Rigidbody;
namespace physics::detail {
struct BulletCollider;
}

class Collider : public Component {
public:
    ~Collider() override;

    // Centre of the shape in the object's local space, so it scales with the object.
    math::Vec3 center() const { return _center; }
    void SetCenter(math::Vec3 center);
    bool isTrigger() const { return _isTrigger; }
    void SetTrigger(bool isTrigger);
    // The body this collider moves with; null for a static collider and
    // while the collider is out of the world.
    Rigidbody* body() const;

    void OnEnabledInHierarchy() override;
    void OnDisabledInHierarchy() override;

protected:
    explicit Collider(std::unique_ptr<physics::detail::BulletCollider> (*makeBullet)(Collider&));
    // Sizes the Bullet shape for an object of world scale `scale` (absolute values).
    virtual void FitShape(physics::detail::BulletCollider& bullet, math::Vec3 scale) const = 0;
    // For subclasses, after their size changed: takes effect at once.
    void OnShapeChanged();

private:
    friend class PhysicsWorld;

    math::Vec3 _center{0.0f};
    bool _isTrigger = false;
    std::unique_ptr<physics::detail::BulletCollider> _bullet;
    PhysicsWorld* _world = nullptr;  // set while in the world
};
