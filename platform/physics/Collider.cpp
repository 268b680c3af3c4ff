#include "platform/physics/Collider.h"

#include <cassert>

#include "platform/engine/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/detail/BulletCollider.h"

Collider::Collider(std::unique_ptr<physics::detail::BulletCollider> (*makeBullet)(Collider&))
    : _bullet(makeBullet(*this)) {}

// The scene tells every collider it is disabled before its object goes, so none is still in the world here.
Collider::~Collider() { assert(_world == nullptr); }

void Collider::SetCenter(math::Vec3 center) {
    _center = center;
    if (_world) _world->Refit(*this);
}

void Collider::SetTrigger(bool isTrigger) {
    if (isTrigger == _isTrigger) return;
    _isTrigger = isTrigger;
    if (_world) _world->Refit(*this);
}

Rigidbody* Collider::body() const { return _bullet->owner; }

void Collider::OnEnabledInHierarchy() { engine().physics().Add(*this); }

void Collider::OnDisabledInHierarchy() {
    if (_world) _world->Remove(*this);
}

void Collider::OnShapeChanged() {
    if (_world) _world->Refit(*this);
}
