/*
 * Builds the view and projection matrices on demand and keeps the last of each, rebuilding only
 * when an input's bits change. The two screen conversions go through these matrices in opposite
 * directions, so they agree with each other and with what is drawn.
 */
#include "platform/render/Camera.h"

#include <cstring>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/Engine.h"
#include "platform/scene/Transform.h"

namespace {

// Bit for bit, so that a memo is used only where it gives the very same matrix.
template <typename T>
bool SameBits(const T& a, const T& b) {
    // 0.0 and -0.0 count as different here, which costs no more than a rebuild.
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace

math::Mat4 Camera::ViewMatrix() const {
    const Transform& t = transform();
    const math::Vec3 position = t.position();
    const math::Quat rotation = t.rotation();
    if (_view.made && SameBits(position, _view.position) && SameBits(rotation, _view.rotation)) return _view.view;
    // Our cameras look along +z; GL's view space looks along -z. The mirror
    // turns the winding of faces round, which the backend allows for.
    const math::Mat4 flip = glm::scale(math::Mat4(1.0f), math::Vec3(1.0f, 1.0f, -1.0f));
    // Only position and rotation enter, so the object's scale does not affect the view.
    const math::Mat4 rigid = glm::translate(math::Mat4(1.0f), position) * glm::mat4_cast(rotation);
    _view = {position, rotation, flip * glm::inverse(rigid), true};
    return _view.view;
}

math::Mat4 Camera::ProjectionMatrix(math::Vec2 screenPixels) const {
    // A screen of zero height gets aspect 1 instead of a division by zero.
    const float aspect = screenPixels.y > 0.0f ? screenPixels.x / screenPixels.y : 1.0f;
    const ProjectionMemo& memo = _projection;
    if (!memo.made || !SameBits(fieldOfView, memo.fieldOfView) || !SameBits(aspect, memo.aspect) ||
        !SameBits(nearClip, memo.nearClip) || !SameBits(farClip, memo.farClip)) {
        _projection = {fieldOfView, aspect, nearClip, farClip,
                       glm::perspective(glm::radians(fieldOfView), aspect, nearClip, farClip), true};
    }
    return _projection.projection;
}

Ray Camera::ScreenPointToRay(math::Vec2 screenPoint, math::Vec2 screenPixels) const {
    const math::Mat4 inverse = glm::inverse(ProjectionMatrix(screenPixels) * ViewMatrix());
    // Maps pixels to -1..1: on a screen 800 wide, x = 600 gives 0.5. The floor of one pixel avoids
    // dividing by zero.
    const math::Vec2 ndc = screenPoint / glm::max(screenPixels, math::Vec2(1.0f)) * 2.0f - 1.0f;
    // The same screen point is taken back to world space on the near and far planes; dividing by w
    // undoes the perspective. The ray therefore starts on the near plane, not at the camera's
    // position.
    math::Vec4 nearPoint = inverse * math::Vec4(ndc, -1.0f, 1.0f);
    math::Vec4 farPoint = inverse * math::Vec4(ndc, 1.0f, 1.0f);
    nearPoint /= nearPoint.w;
    farPoint /= farPoint.w;
    return {math::Vec3(nearPoint), glm::normalize(math::Vec3(farPoint - nearPoint))};
}

math::Vec3 Camera::WorldToScreenPoint(math::Vec3 world, math::Vec2 screenPixels) const {
    const math::Vec4 view = ViewMatrix() * math::Vec4(world, 1.0f);
    const math::Vec4 clip = ProjectionMatrix(screenPixels) * view;
    // w nears zero for points level with the camera, so it is replaced to keep the division
    // finite. Behind the camera w is negative and x and y come out mirrored, so callers must check
    // z before using them.
    const math::Vec2 ndc = math::Vec2(clip) / (std::abs(clip.w) > 1e-6f ? clip.w : 1e-6f);
    return {(ndc * 0.5f + 0.5f) * screenPixels, -view.z};
}

void Camera::OnEnabledInHierarchy() { engine().renderer().Add(*this); }

void Camera::OnDisabledInHierarchy() { engine().renderer().Remove(*this); }
