#include "platform/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/Engine.h"
#include "platform/scene/Transform.h"

math::Mat4 Camera::ViewMatrix() const {
    // Our cameras look along +z; GL's view space looks along -z. The mirror
    // turns the winding of faces round, which the backend allows for.
    const math::Mat4 flip = glm::scale(math::Mat4(1.0f), math::Vec3(1.0f, 1.0f, -1.0f));
    const Transform& t = transform();
    const math::Mat4 rigid = glm::translate(math::Mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
    return flip * glm::inverse(rigid);
}

math::Mat4 Camera::ProjectionMatrix(math::Vec2 screenPixels) const {
    const float aspect = screenPixels.y > 0.0f ? screenPixels.x / screenPixels.y : 1.0f;
    return glm::perspective(glm::radians(fieldOfView), aspect, nearClip, farClip);
}

Ray Camera::ScreenPointToRay(math::Vec2 screenPoint, math::Vec2 screenPixels) const {
    const math::Mat4 inverse = glm::inverse(ProjectionMatrix(screenPixels) * ViewMatrix());
    const math::Vec2 ndc = screenPoint / glm::max(screenPixels, math::Vec2(1.0f)) * 2.0f - 1.0f;
    math::Vec4 nearPoint = inverse * math::Vec4(ndc, -1.0f, 1.0f);
    math::Vec4 farPoint = inverse * math::Vec4(ndc, 1.0f, 1.0f);
    nearPoint /= nearPoint.w;
    farPoint /= farPoint.w;
    return {math::Vec3(nearPoint), glm::normalize(math::Vec3(farPoint - nearPoint))};
}

math::Vec3 Camera::WorldToScreenPoint(math::Vec3 world, math::Vec2 screenPixels) const {
    const math::Vec4 view = ViewMatrix() * math::Vec4(world, 1.0f);
    const math::Vec4 clip = ProjectionMatrix(screenPixels) * view;
    const math::Vec2 ndc = math::Vec2(clip) / (std::abs(clip.w) > 1e-6f ? clip.w : 1e-6f);
    return {(ndc * 0.5f + 0.5f) * screenPixels, -view.z};
}

void Camera::OnEnabledInHierarchy() { engine().renderer().Add(*this); }

void Camera::OnDisabledInHierarchy() { engine().renderer().Remove(*this); }
