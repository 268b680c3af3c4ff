#pragma once
// The Bullet side of one collider: its shape, the Bullet body that carries
// it, and what the physics world remembers about it between steps. Made with
// the collider; the body is in the Bullet world only while `mode` is not Out.
#include <cstdint>
#include <memory>

#include "platform/math/Math.h"

class btConvexInternalShape;
class btRigidBody;
class Collider;
class Rigidbody;

namespace physics::detail {

// How the collider takes part: not at all, as a fixed shape, moved by its
// transform, or moved by the simulation.
enum class Mode { Out, Static, Kinematic, Dynamic };

struct BulletCollider {
    // The body's user pointer is `collider`.
    static std::unique_ptr<BulletCollider> Box(Collider& collider);
    static std::unique_ptr<BulletCollider> Sphere(Collider& collider);
    BulletCollider(std::unique_ptr<btConvexInternalShape> shape, Collider& collider);
    ~BulletCollider();

    // Sizes in world units; a size of nothing keeps a speck so Bullet's shape stays valid.
    void FitBox(math::Vec3 halfExtents);
    void FitSphere(float radius);

    std::unique_ptr<btConvexInternalShape> shape;
    std::unique_ptr<btRigidBody> body;
    Mode mode = Mode::Out;
    Rigidbody* owner = nullptr;   // null for a static collider
    std::uint32_t serial = 0;     // order of entry into the world; 0 while outside it
    math::Vec3 fittedScale{0.0f};  // the object's world scale the shape was last sized for
    // Static and kinematic: the transform's world version when its placement
    // was last taken (0: none since placed), and for a kinematic collider
    // whether the body's pose at the start of a step is its pose already.
    std::uint64_t followedVersion = 0;
    bool atRest = false;
    // Static: the world pose last placed. Dynamic: the owner's local pose as
    // last written or taken, to notice code moving it.
    math::Vec3 placedPosition{0.0f};
    math::Quat placedRotation = math::Identity;
    // Dynamic: the collider's pose in its owner's frame, in world units.
    math::Vec3 offsetPosition{0.0f};
    math::Quat offsetRotation = math::Identity;
};

}  // namespace physics::detail
