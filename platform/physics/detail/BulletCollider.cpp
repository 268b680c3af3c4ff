#include "platform/physics/detail/BulletCollider.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/detail/Convert.h"

namespace physics::detail {

namespace {

constexpr float smallestExtent = 1e-4f;

}  // namespace

std::unique_ptr<BulletCollider> BulletCollider::Box(Collider& collider) {
    return std::make_unique<BulletCollider>(std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f)), collider);
}

std::unique_ptr<BulletCollider> BulletCollider::Sphere(Collider& collider) {
    return std::make_unique<BulletCollider>(std::make_unique<btSphereShape>(0.5f), collider);
}

BulletCollider::BulletCollider(std::unique_ptr<btConvexInternalShape> shape_, Collider& collider)
    : shape(std::move(shape_)) {
    body = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(0.0f, nullptr, shape.get()));
    body->setUserPointer(&collider);
    // The world sets each dynamic body's gravity itself (bodies may go without).
    body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
}

BulletCollider::~BulletCollider() = default;

void BulletCollider::FitBox(math::Vec3 halfExtents) {
    const math::Vec3 half = glm::max(halfExtents, math::Vec3(smallestExtent));
    auto& box = static_cast<btBoxShape&>(*shape);
    // Bullet keeps a box as inner dimensions plus a margin; the margin must
    // not exceed the half extent, or the inner box turns inside out.
    const float margin = std::min(CONVEX_DISTANCE_MARGIN, 0.5f * std::min({half.x, half.y, half.z}));
    box.setMargin(margin);
    box.setImplicitShapeDimensions(ToBullet(half) - btVector3(margin, margin, margin));
}

void BulletCollider::FitSphere(float radius) {
    static_cast<btSphereShape&>(*shape).setUnscaledRadius(std::max(radius, smallestExtent));
}

}  // namespace physics::detail
