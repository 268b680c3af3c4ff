#pragma once
// A body that moves its object and the colliders on it and below it.
//
// Kinematic: moved by code. Its colliders take their transforms at every
// physics step (a collider on a turning child turns with it) and push dynamic
// bodies without being pushed.
// Dynamic: moved by the simulation (gravity, impulses, collisions); the
// object's transform is written back after each step. A transform that code
// moves between steps places the body there, keeping its velocity.
//
// Switching between the two keeps the body and its contacts in the world; a
// body turned dynamic starts at rest where its transform is. A dynamic body
// moves as one collider: the first of its colliders to enter the world (the
// others stay out, with a log line, while it is dynamic). Dynamic bodies
// never sleep. The body is in the world while it is active and enabled.
#include "platform/math/Math.h"
#include "platform/scene/Component.h"

class btRigidBody;
class PhysicsWorld;

// How AddForce changes a body's velocity.
enum class ForceMode {
    Impulse,         // by force / mass; the force in kg x units per second
    VelocityChange,  // by the force itself, whatever the mass; units per second
};

class Rigidbody : public Component {
public:
    bool isKinematic() const { return _isKinematic; }
    void SetKinematic(bool isKinematic);
    bool useGravity() const { return _useGravity; }
    void SetUseGravity(bool useGravity);
    // Kilograms, above 0 (default 1); other values are logged and ignored.
    float mass() const { return _mass; }
    void SetMass(float mass);

    // World units per second; zero while the body has no collider in the world.
    // A kinematic body reports how its first collider moved over the last step.
    math::Vec3 velocity() const;
    // Degrees per second about the world axes.
    math::Vec3 angularVelocity() const;
    // The setters and the two Add calls act on a dynamic body with a collider
    // in the world; on any other they log a line and do nothing.
    void SetVelocity(math::Vec3 velocity);
    void SetAngularVelocity(math::Vec3 degreesPerSecond);
    // World axes, through the centre of mass; the velocity changes at once.
    void AddForce(math::Vec3 force, ForceMode mode);
    // An impulse torque in world axes (kg x units squared per second): the
    // angular velocity changes at once by the inverse inertia times it.
    void AddTorque(math::Vec3 torque);

    void OnEnabledInHierarchy() override;
    void OnDisabledInHierarchy() override;

private:
    friend class PhysicsWorld;

    // The Bullet body of a dynamic body, or null after logging why `operation` cannot act.
    btRigidBody* DynamicBody(const char* operation) const;

    bool _isKinematic = false;
    bool _useGravity = true;
    float _mass = 1.0f;
    PhysicsWorld* _world = nullptr;  // set while in the world
    int _id = 0;                     // the world's name for it; shared by its colliders in Bullet
    Collider* _primary = nullptr;    // its first collider in the world
};
