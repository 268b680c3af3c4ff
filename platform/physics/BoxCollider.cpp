/*
 * Keeps a box's size and hands its scaled half extents to the Bullet shape.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/physics/detail/BulletCollider.h"

BoxCollider::BoxCollider() : Collider(&physics::detail::BulletCollider::Box) {}

void BoxCollider::SetSize(math::Vec3 size) {
    _size = size;
    OnShapeChanged();
}

void BoxCollider::FitShape(physics::detail::BulletCollider& bullet, math::Vec3 scale) const {
    // A size of -2 at scale 3 gives 3.
    bullet.FitBox(glm::abs(_size) * scale * 0.5f);
}
