/*
 * Keeps a body's settings and passes each change to the physics world while the body is in it;
 * outside the world a change is only stored, and is read when the body enters. Velocity is not
 * stored here: reads ask the world, while writes go straight to the Bullet body that DynamicBody
 * returns, or end in its log line.
 */
#include "platform/physics/Rigidbody.h"

#include <string>

#include <btBulletDynamicsCommon.h>

#include "platform/engine/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/detail/Convert.h"

using physics::detail::ToBullet;

void Rigidbody::SetKinematic(bool isKinematic) {
    if (isKinematic == _isKinematic) return;
    _isKinematic = isKinematic;
    // The flag is set first because Reassign reads it to choose each collider's mode.
    if (_world) _world->Reassign();
}

void Rigidbody::SetUseGravity(bool useGravity) {
    _useGravity = useGravity;
    if (_world) _world->UpdateMass(*this);
}

void Rigidbody::SetMass(float mass) {
    // Written as a negation so that NaN is turned away too.
    if (!(mass > 0.0f)) {
        engine().log().Write("physics: " + object().name() + ": a mass must be above 0 kg; it stays " +
                             std::to_string(_mass));
        return;
    }
    _mass = mass;
    if (_world) _world->UpdateMass(*this);
}

math::Vec3 Rigidbody::velocity() const { return _world ? _world->VelocityOf(*this).linear : math::Vec3(0.0f); }

math::Vec3 Rigidbody::angularVelocity() const {
    // The world answers in radians: pi per second reads as 180 here.
    return _world ? glm::degrees(_world->VelocityOf(*this).angular) : math::Vec3(0.0f);
}

void Rigidbody::SetVelocity(math::Vec3 velocity) {
    if (btRigidBody* body = DynamicBody("SetVelocity")) body->setLinearVelocity(ToBullet(velocity));
}

void Rigidbody::SetAngularVelocity(math::Vec3 degreesPerSecond) {
    if (btRigidBody* body = DynamicBody("SetAngularVelocity")) {
        body->setAngularVelocity(ToBullet(glm::radians(degreesPerSecond)));
    }
}

void Rigidbody::AddForce(math::Vec3 force, ForceMode mode) {
    btRigidBody* body = DynamicBody("AddForce");
    if (!body) return;
    // With mass 2, a force of 6 adds 3 units per second as an Impulse and 6 as a VelocityChange.
    switch (mode) {
        case ForceMode::Impulse:
            body->applyCentralImpulse(ToBullet(force));
            break;
        case ForceMode::VelocityChange:
            body->setLinearVelocity(body->getLinearVelocity() + ToBullet(force));
            break;
    }
}

void Rigidbody::AddTorque(math::Vec3 torque) {
    if (btRigidBody* body = DynamicBody("AddTorque")) body->applyTorqueImpulse(ToBullet(torque));
}

void Rigidbody::OnEnabledInHierarchy() { engine().physics().Add(*this); }

void Rigidbody::OnDisabledInHierarchy() {
    if (_world) _world->Remove(*this);
}

btRigidBody* Rigidbody::DynamicBody(const char* operation) const {
    const char* why = nullptr;
    if (!_world) {
        why = "the body is not in the world (inactive or disabled)";
    } else if (_isKinematic) {
        // Tested before the lookup, since BulletBodyOf returns a kinematic body's Bullet body as
        // well.
        why = "the body is kinematic; make it dynamic first";
    } else if (btRigidBody* body = _world->BulletBodyOf(*this)) {
        return body;
    } else {
        why = "the body has no collider in the world";
    }
    engine().log().Write("physics: " + object().name() + ": " + operation + " ignored: " + why);
    return nullptr;
}
