/*
 * Sizes a Bullet sphere from a local radius and the object's scale.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/detail/BulletCollider.h"

SphereCollider::SphereCollider() : Collider(&physics::detail::BulletCollider::Sphere) {}

void SphereCollider::SetRadius(float radius) {
    _radius = radius;
    OnShapeChanged();
}

void SphereCollider::FitShape(physics::detail::BulletCollider& bullet, math::Vec3 scale) const {
    // Radius -0.5 at scale (1, 3, 2) gives 1.5.
    bullet.FitSphere(std::abs(_radius) * std::max({scale.x, scale.y, scale.z}));
}
