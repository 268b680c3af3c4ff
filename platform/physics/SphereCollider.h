#pragma once
// A sphere collider. `radius` is in the object's local units and scales with
// the largest axis of the object's world scale. Default 0.5.
#include "platform/physics/Collider.h"

class SphereCollider : public Collider {
public:
    SphereCollider();

    float radius() const { return _radius; }
    // Takes effect at once, also in the world. A negative radius counts as positive.
    void SetRadius(float radius);

private:
    void FitShape(physics::detail::BulletCollider& bullet, math::Vec3 scale) const override;

    float _radius = 0.5f;
};
