#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <string>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <btBulletDynamicsCommon.h>

#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/BoxSphereConfiguration.h"
#include "platform/physics/detail/BulletCollider.h"
#include "platform/physics/detail/Convert.h"
#include "platform/physics/detail/PairFilter.h"
#include "platform/physics/detail/PresizedSolver.h"
#include "platform/physics/detail/TriggerAwareWorld.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/services/Log.h"

using physics::detail::BulletCollider;
using physics::detail::FromBullet;
using physics::detail::Mode;
using physics::detail::ToBullet;

struct PhysicsWorld::Bullet {
    physics::detail::BoxSphereConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    physics::detail::PresizedSolver solver;
    physics::detail::TriggerAwareWorld world{&dispatcher, &broadphase, &solver, &configuration};
    physics::detail::PairFilter filter;
};

// Where a collider's shape is in the world, from its object's transform.
struct PhysicsWorld::Placement {
    math::Vec3 position;
    math::Quat rotation;
    math::Vec3 scale;  // the object's world scale

    explicit Placement(const Collider& collider) {
        const Transform& transform = collider.transform();
        scale = transform.lossyScale();
        rotation = transform.rotation();
        position = transform.position() + rotation * (collider.center() * scale);
    }
};

namespace {

// How far a moving collider's broadphase bounds reach ahead of it, in halves of its own size.
constexpr float kBoundsAheadOfMotion = 2.0f;
constexpr std::size_t kCollidersReserved = 256;

bool IsPenetrating(const btPersistentManifold& manifold) {
    // Bullet keeps contact points up to a small distance apart; only a
    // negative distance is an overlap.
    for (int i = 0; i < manifold.getNumContacts(); ++i) {
        if (manifold.getContactPoint(i).getDistance() < 0.0f) return true;
    }
    return false;
}

}  // namespace

PhysicsWorld::PhysicsWorld(Log& log) : _bullet(std::make_unique<Bullet>()), _log(log) {
    _bullet->broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&_bullet->filter);
    // Static colliders sleep and change bounds only when placed here, so
    // Bullet need not recompute every bound at every step.
    _bullet->world.setForceUpdateAllAabbs(false);
    // Colliders turning with a kinematic body (a board's slots) move a little
    // every step. With bounds widened ahead of their motion by their own size
    // the broadphase moves each one in its tree and looks for new pairs every
    // few steps instead of at every step; the contact tests stay the same.
    _bullet->broadphase.setVelocityPrediction(kBoundsAheadOfMotion);
    // Room for a full board from the start, so that the first time a session
    // has that many coins in the world does not allocate.
    _colliders.reserve(kCollidersReserved);
    _bodies.reserve(kCollidersReserved);
}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::SetGravity(math::Vec3 gravity) {
    _gravity = gravity;
    for (Collider* collider : _colliders) {
        if (collider->_bullet->mode == Mode::Dynamic) ApplyMass(*collider);
    }
}

// ---- steps

void PhysicsWorld::Simulate(float step) {
    _lastStep = step;
    for (Collider* collider : _colliders) Follow(*collider);
    _bullet->world.stepSimulation(step, 0);
}

void PhysicsWorld::ReportContactBegins() {
    _overlaps.BeginStep();
    btCollisionDispatcher& dispatcher = _bullet->dispatcher;
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
        const btCollisionObject& a = *manifold.getBody0();
        const btCollisionObject& b = *manifold.getBody1();
        if (a.hasContactResponse() && b.hasContactResponse()) continue;  // solid pairs report nothing
        if (!IsPenetrating(manifold)) continue;
        auto& colliderA = *static_cast<Collider*>(a.getUserPointer());
        auto& colliderB = *static_cast<Collider*>(b.getUserPointer());
        _overlaps.Add(colliderA, colliderA._bullet->serial, colliderB, colliderB._bullet->serial);
    }
    // Steps called here may take colliders out of the world; each begin checks both are still in.
    for (const auto& pair : _overlaps.FinishStep()) {
        if (!IsInWorld(*pair.first, pair.firstSerial()) || !IsInWorld(*pair.second, pair.secondSerial())) continue;
        Tell(*pair.first, *pair.second);
        if (!IsInWorld(*pair.first, pair.firstSerial()) || !IsInWorld(*pair.second, pair.secondSerial())) continue;
        Tell(*pair.second, *pair.first);
    }
}

void PhysicsWorld::WriteBackDynamicBodies() {
    for (Collider* collider : _colliders) {
        if (collider->_bullet->mode == Mode::Dynamic) WriteBack(*collider);
    }
}

// ---- entering and leaving

void PhysicsWorld::Add(Collider& collider) {
    collider._world = this;
    collider._bullet->serial = _nextId++;
    _colliders.push_back(&collider);
    Assign(collider, FindOwner(collider));
}

void PhysicsWorld::Remove(Collider& collider) {
    Rigidbody* owner = collider._bullet->owner;
    if (collider._bullet->mode != Mode::Out) _bullet->world.removeRigidBody(collider._bullet->body.get());
    collider._bullet->mode = Mode::Out;
    collider._bullet->owner = nullptr;
    collider._bullet->serial = 0;
    collider._world = nullptr;
    _colliders.erase(std::find(_colliders.begin(), _colliders.end(), &collider));
    // A dynamic body moves as its first collider; the next one takes over.
    if (owner && owner->_primary == &collider) Reassign();
}

void PhysicsWorld::Refit(Collider& collider) {
    if (collider._bullet->mode == Mode::Out) return;
    const Placement placement(collider);
    Fit(collider, placement.scale);
    Configure(collider);
    Place(collider, placement);
    RefreshPairs(collider);
}

void PhysicsWorld::Add(Rigidbody& body) {
    body._world = this;
    body._id = static_cast<int>(_nextId++);
    _bodies.push_back(&body);
    Reassign();
}

void PhysicsWorld::Remove(Rigidbody& body) {
    body._world = nullptr;
    _bodies.erase(std::find(_bodies.begin(), _bodies.end(), &body));
    Reassign();
    body._primary = nullptr;
}

void PhysicsWorld::Reassign() {
    for (Rigidbody* body : _bodies) body->_primary = nullptr;
    for (Collider* collider : _colliders) Assign(*collider, FindOwner(*collider));
}

void PhysicsWorld::UpdateMass(Rigidbody& body) {
    if (body._primary && body._primary->_bullet->mode == Mode::Dynamic) ApplyMass(*body._primary);
}

btRigidBody* PhysicsWorld::BulletBodyOf(const Rigidbody& body) const {
    return body._primary ? body._primary->_bullet->body.get() : nullptr;
}

PhysicsWorld::Velocity PhysicsWorld::VelocityOf(const Rigidbody& body) const {
    const btRigidBody* bullet = BulletBodyOf(body);
    if (!bullet) return {};
    if (!bullet->isKinematicObject() || bullet->hasContactResponse()) {
        return {FromBullet(bullet->getLinearVelocity()), FromBullet(bullet->getAngularVelocity())};
    }
    btVector3 linear;
    btVector3 angular;
    physics::detail::TriggerAwareWorld::KinematicVelocity(*bullet, _lastStep, linear, angular);
    return {FromBullet(linear), FromBullet(angular)};
}

Rigidbody* PhysicsWorld::FindOwner(const Collider& collider) const {
    for (const Transform* t = &collider.transform(); t != nullptr; t = t->parent()) {
        for (const auto& component : t->object().components()) {
            auto* body = dynamic_cast<Rigidbody*>(component.get());
            if (body && body->_world == this) return body;
        }
    }
    return nullptr;
}

// Gives the collider its owner and mode; a change goes to Bullet.
void PhysicsWorld::Assign(Collider& collider, Rigidbody* owner) {
    Mode mode = Mode::Static;
    if (owner) {
        if (!owner->_primary) owner->_primary = &collider;
        if (owner->isKinematic()) {
            mode = Mode::Kinematic;
        } else {
            mode = owner->_primary == &collider ? Mode::Dynamic : Mode::Out;
        }
    }
    BulletCollider& bullet = *collider._bullet;
    if (bullet.owner == owner && bullet.mode == mode) return;
    if (mode == Mode::Out) {
        _log.Write("physics: " + collider.object().name() + ": a dynamic body moves as one collider; this one stays out while '" +
                   owner->object().name() + "' is dynamic");
    }
    // Bullet keeps static bodies apart from the others, so a change to or from
    // static goes through removal; kinematic and dynamic switch in place.
    const Mode was = bullet.mode;
    const bool inPlace = was != Mode::Out && mode != Mode::Out && (was == Mode::Static) == (mode == Mode::Static);
    if (was != Mode::Out && !inPlace) _bullet->world.removeRigidBody(bullet.body.get());
    bullet.owner = owner;
    bullet.mode = mode;
    if (mode == Mode::Out) return;

    const Placement placement(collider);
    Fit(collider, placement.scale);
    Configure(collider);
    bullet.body->setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
    bullet.body->setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
    bullet.body->clearForces();
    Place(collider, placement);
    if (inPlace) {
        RefreshPairs(collider);
    } else {
        _bullet->world.addRigidBody(bullet.body.get());
    }
}

// Bullet flags, mass and activation for the collider's mode and trigger flag.
void PhysicsWorld::Configure(Collider& collider) {
    BulletCollider& bullet = *collider._bullet;
    btRigidBody& body = *bullet.body;
    int flags = body.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                                             btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (collider.isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (bullet.mode == Mode::Dynamic) {
        ApplyMass(collider);
        body.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        body.setMassProps(0.0f, btVector3(0.0f, 0.0f, 0.0f));
        const bool isStatic = bullet.mode == Mode::Static;
        flags |= isStatic ? btCollisionObject::CF_STATIC_OBJECT : btCollisionObject::CF_KINEMATIC_OBJECT;
        // Kinematic bodies must stay awake for Bullet to test them every step.
        body.forceActivationState(isStatic ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
    }
    body.setCollisionFlags(flags);
    body.setUserIndex(bullet.owner ? bullet.owner->_id : static_cast<int>(bullet.serial));
}

void PhysicsWorld::ApplyMass(Collider& collider) {
    BulletCollider& bullet = *collider._bullet;
    const Rigidbody& owner = *bullet.owner;
    btVector3 inertia(0.0f, 0.0f, 0.0f);
    bullet.shape->calculateLocalInertia(owner.mass(), inertia);
    bullet.body->setMassProps(owner.mass(), inertia);
    bullet.body->setGravity(owner.useGravity() ? ToBullet(_gravity) : btVector3(0.0f, 0.0f, 0.0f));
    bullet.body->updateInertiaTensor();
}

void PhysicsWorld::Fit(Collider& collider, math::Vec3 scale) {
    collider.FitShape(*collider._bullet, glm::abs(scale));
    collider._bullet->fittedScale = scale;
}

// Puts the Bullet body where the transform says and remembers what it took.
void PhysicsWorld::Place(Collider& collider, const Placement& placement) {
    BulletCollider& bullet = *collider._bullet;
    const btTransform pose = ToBullet(placement.position, placement.rotation);
    bullet.followedVersion = 0;
    bullet.atRest = false;
    bullet.body->setWorldTransform(pose);
    // Without this a kinematic body's first step would see a jump and give it a velocity.
    bullet.body->setInterpolationWorldTransform(pose);
    bullet.body->updateInertiaTensor();
    if (bullet.mode == Mode::Static) {
        bullet.placedPosition = placement.position;
        bullet.placedRotation = placement.rotation;
    } else if (bullet.mode == Mode::Dynamic) {
        const Transform& owner = bullet.owner->transform();
        const math::Quat toOwner = glm::inverse(owner.rotation());
        bullet.offsetRotation = toOwner * placement.rotation;
        bullet.offsetPosition = toOwner * (placement.position - owner.position());
        bullet.placedPosition = owner.localPosition();
        bullet.placedRotation = owner.localRotation();
    }
}

// Drops the collider's Bullet pairs and finds them again at once, so the
// pair filter sees its new flags and no contact point of the old shape lingers.
void PhysicsWorld::RefreshPairs(Collider& collider) {
    btRigidBody* body = collider._bullet->body.get();
    btBroadphaseProxy* proxy = body->getBroadphaseHandle();
    _bullet->broadphase.getOverlappingPairCache()->cleanProxyFromPairs(proxy, &_bullet->dispatcher);
    _bullet->world.updateSingleAabb(body);
    _bullet->broadphase.setAabbForceUpdate(proxy, proxy->m_aabbMin, proxy->m_aabbMax, &_bullet->dispatcher);
}

// Before the simulation: the collider takes its transform as its mode says.
// A static or kinematic collider whose transform has not moved since it was
// last taken skips the work, which would give it the very pose it has.
void PhysicsWorld::Follow(Collider& collider) {
    BulletCollider& bullet = *collider._bullet;
    switch (bullet.mode) {
        case Mode::Out:
            return;
        case Mode::Kinematic: {
            const std::uint64_t version = collider.transform().worldVersion();
            if (version == bullet.followedVersion) {
                // Bullet gives the body the velocity of its move from the pose it starts from: none.
                if (!bullet.atRest) bullet.body->setInterpolationWorldTransform(bullet.body->getWorldTransform());
                bullet.atRest = true;
                return;
            }
            const Placement placement(collider);
            // Bullet gives the body the velocity of this move, from the pose it starts
            // from, so it pushes dynamic bodies as it goes.
            bullet.body->setInterpolationWorldTransform(bullet.body->getWorldTransform());
            bullet.body->setWorldTransform(ToBullet(placement.position, placement.rotation));
            if (placement.scale != bullet.fittedScale) {
                Fit(collider, placement.scale);
                RefreshPairs(collider);
            }
            bullet.followedVersion = version;
            bullet.atRest = false;
            return;
        }
        case Mode::Static: {
            const std::uint64_t version = collider.transform().worldVersion();
            if (version == bullet.followedVersion) return;
            const Placement placement(collider);
            if (placement.scale != bullet.fittedScale || placement.position != bullet.placedPosition ||
                placement.rotation != bullet.placedRotation) {
                Fit(collider, placement.scale);
                Place(collider, placement);
                RefreshPairs(collider);
            }
            bullet.followedVersion = version;
            return;
        }
        case Mode::Dynamic:
            if (MovedByCode(collider)) Refit(collider);
            return;
    }
}

// A dynamic body's owner moved, turned or changed scale since the world last wrote or took it.
bool PhysicsWorld::MovedByCode(const Collider& collider) const {
    const BulletCollider& bullet = *collider._bullet;
    const Transform& owner = bullet.owner->transform();
    return owner.localPosition() != bullet.placedPosition || owner.localRotation() != bullet.placedRotation ||
           collider.transform().lossyScale() != bullet.fittedScale;
}

void PhysicsWorld::WriteBack(Collider& collider) {
    BulletCollider& bullet = *collider._bullet;
    // Code that moved the object during this step's contact steps wins over the simulation.
    if (MovedByCode(collider)) {
        Refit(collider);
        return;
    }
    const btTransform& pose = bullet.body->getWorldTransform();
    const math::Quat rotation = FromBullet(pose.getRotation()) * glm::inverse(bullet.offsetRotation);
    const math::Vec3 position = FromBullet(pose.getOrigin()) - rotation * bullet.offsetPosition;
    Transform& owner = bullet.owner->transform();
    owner.SetRotation(rotation);
    owner.SetPosition(position);
    bullet.placedPosition = owner.localPosition();
    bullet.placedRotation = owner.localRotation();
}

bool PhysicsWorld::IsInWorld(const Collider& collider, std::uint32_t serial) const {
    return collider._bullet->serial == serial && collider._bullet->mode != Mode::Out;
}

void PhysicsWorld::Tell(Collider& collider, Collider& other) {
    Rigidbody* owner = collider._bullet->owner;  // read first: the step may change it
    Scene& scene = collider.scene();
    scene.DispatchTriggerContact(collider.object(), other);
    if (owner && &owner->object() != &collider.object()) scene.DispatchTriggerContact(owner->object(), other);
}
