#pragma once
// A box collider. `size` is the full edge length along each local axis, in
// the object's local units: the box scales with the object. Default 1 x 1 x 1.
#include "platform/physics/Collider.h"

class BoxCollider : public Collider {
public:
    BoxCollider();

    math::Vec3 size() const { return _size; }
    // Takes effect at once, also in the world. Negative edges count as positive.
    void SetSize(math::Vec3 size);

private:
    void FitShape(physics::detail::BulletCollider& bullet, math::Vec3 scale) const override;

    math::Vec3 _size{1.0f};
};
