#pragma once
// Light from one direction (the object's forward axis: the way the light
// travels) plus ambient light that blends from the sky colour on surfaces
// facing up to the ground colour on surfaces facing down. Of the active and
// enabled lights, the one that has been so longest is used (see Renderer);
// without one, a soft light from above-front.
#include "platform/math/Math.h"
#include "platform/scene/Component.h"

class DirectionalLight : public Component {
public:
    math::Vec3 color{1.0f, 0.97f, 0.92f};
    float intensity = 1.0f;
    math::Vec3 ambientSky{0.45f, 0.5f, 0.6f};
    math::Vec3 ambientGround{0.25f, 0.22f, 0.2f};

    // Joins and leaves the renderer's list.
    void OnEnabledInHierarchy() override;
    void OnDisabledInHierarchy() override;
};
