/*
 * Casts a ray from the pointer to the horizontal plane at the board's top and moves the burst to
 * the hit point before playing it.
 */
#include "apps/coinboard/TapBurst.h"

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Transform.h"

void TapBurst::OnFrame() {
    const Input& input = engine().input();
    if (!input.IsPointerDown() || engine().ui().IsPointerOverUI()) return;
    const Ray ray = camera->ScreenPointToRay(input.pointerPosition(), input.screenSize());
    // A ray nearly parallel to the plane would make the division below blow up.
    if (std::abs(ray.direction.y) < 1e-4f) return;
    const float distance = (boardTop - ray.origin.y) / ray.direction.y;
    // Zero or less puts the plane at or behind the ray's start.
    if (distance <= 0.0f) return;
    const math::Vec3 hit = ray.origin + ray.direction * distance;
    const math::Vec3 axis = transform().position();
    if (glm::length(math::Vec2(hit.x - axis.x, hit.z - axis.z)) > boardRadius) return;
    burst->transform().SetPosition(hit);
    burst->Play();
}
