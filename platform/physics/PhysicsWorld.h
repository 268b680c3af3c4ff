#pragma once
// The engine's physics world, on Bullet. Colliders and bodies enter it while
// they are active and enabled, and leave it at once when they stop being so.
// One fixed step of the engine runs: the physics-step callbacks, Simulate,
// ReportContactBegins, WriteBackDynamicBodies.
//
// Trigger contact begins: a pair of colliders begins when it overlaps at the
// end of a step's simulation and did not at the previous step, and at least
// one of them is a trigger and one has a body (kinematic pairs included).
// Each begin is told to the components of both colliders' objects, and of
// each collider's body's object when the collider sits below it.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/Math.h"
#include "platform/physics/detail/OverlapTracker.h"

class btRigidBody;
class Collider;
class Log;
class Rigidbody;

class PhysicsWorld {
public:
    explicit PhysicsWorld(Log& log);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // World units per second squared; default (0, -9.81, 0).
    math::Vec3 gravity() const { return _gravity; }
    void SetGravity(math::Vec3 gravity);

    // Engine passes of one fixed step, in this order. Not for game code.
    // Colliders take their transforms (kinematic ones every step, static ones
    // when moved), dynamic bodies moved by code are placed, then Bullet
    // advances `step` game seconds.
    void Simulate(float step);
    // Calls the trigger-contact-begin steps of this step's begins, ordered by
    // when the colliders entered the world. A collider that leaves the world
    // during these calls gets none of its remaining begins.
    void ReportContactBegins();
    // Writes each dynamic body's placement into its object's transform.
    void WriteBackDynamicBodies();

private:
    friend class Collider;
    friend class Rigidbody;
    struct Bullet;
    struct Placement;

    void Add(Collider& collider);
    void Remove(Collider& collider);
    // After a change of size, centre or trigger flag.
    void Refit(Collider& collider);
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);
    // Finds every collider's owner and mode again.
    void Reassign();
    // After a change of mass or gravity use.
    void UpdateMass(Rigidbody& body);
    // The Bullet body of the body's first collider, or null.
    btRigidBody* BulletBodyOf(const Rigidbody& body) const;
    // Of the body's first collider over the last step (none without one).
    struct Velocity {
        math::Vec3 linear{0.0f};   // world units per second
        math::Vec3 angular{0.0f};  // radians per second about the world axes
    };
    Velocity VelocityOf(const Rigidbody& body) const;

    Rigidbody* FindOwner(const Collider& collider) const;
    void Assign(Collider& collider, Rigidbody* owner);
    void Configure(Collider& collider);
    void ApplyMass(Collider& collider);
    void Fit(Collider& collider, math::Vec3 scale);
    void Place(Collider& collider, const Placement& placement);
    void RefreshPairs(Collider& collider);
    void Follow(Collider& collider);
    bool MovedByCode(const Collider& collider) const;
    void WriteBack(Collider& collider);
    bool IsInWorld(const Collider& collider, std::uint32_t serial) const;
    void Tell(Collider& collider, Collider& other);

    std::unique_ptr<Bullet> _bullet;
    Log& _log;
    math::Vec3 _gravity{0.0f, -9.81f, 0.0f};
    std::vector<Collider*> _colliders;  // in the world, in order of entry
    std::vector<Rigidbody*> _bodies;    // in the world, in order of entry
    std::uint32_t _nextId = 1;
    float _lastStep = 0.0f;  // game seconds of the last Simulate
    physics::detail::OverlapTracker _overlaps;
};
