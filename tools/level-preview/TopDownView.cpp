/*
 * Hangs a camera over a built level and fits its clip planes to what is drawn there. FrameLevel
 * places the camera first, because the clip planes come from depths measured from its final
 * position and direction. The segments alone decide the framing, while the bounds of all the
 * meshes under the level decide the clip planes.
 */
#include "tools/level-preview/TopDownView.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "level/Segment.h"
#include "level/TransformInfo.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Object.h"

namespace {

constexpr float kRoadMargin = 8.0f;   // world units beside the road in the picture
constexpr float kDepthMargin = 1.0f;  // world units before and behind the level
constexpr float kClosestNear = 0.1f;

// The eight corners of `local` carried to world space by `toWorld`.
std::vector<math::Vec3> Corners(const Bounds& local, const math::Mat4& toWorld) {
    std::vector<math::Vec3> corners;
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of i pick max or min for x, y and z: i = 5 (binary 101) gives max.x,
        // min.y, max.z.
        const math::Vec3 corner{(i & 1) ? local.max.x : local.min.x, (i & 2) ? local.max.y : local.min.y,
                                (i & 4) ? local.max.z : local.min.z};
        corners.emplace_back(toWorld * math::Vec4(corner, 1.0f));
    }
    return corners;
}

void PlaceAboveRoad(Camera& camera, const Object& level, math::Vec2 screenPixels) {
    // The limits start inverted, so the first segment replaces both, and low.x > high.x is still
    // true after the loop only when there was no segment.
    math::Vec3 low(1e9f), high(-1e9f);
    for (const Transform* child : level.transform().children()) {
        const Segment* segment = child->object().GetComponent<Segment>();
        if (segment == nullptr) continue;
        const math::Vec3 end = segment->CalculateSegmentEndTransformInfo().position;
        low = glm::min(low, glm::min(child->position(), end));
        high = glm::max(high, glm::max(child->position(), end));
    }
    if (low.x > high.x) low = high = math::Vec3(0.0f);  // no road
    const math::Vec3 centre = (low + high) * 0.5f;
    const float halfDepth = (high.z - low.z) * 0.5f + kRoadMargin;
    // Scaled by the picture's aspect to compare with halfDepth: at 540 x 960 pixels a half width
    // of 8 counts as 8 * 960 / 540, about 14.2.
    const float halfWidth = ((high.x - low.x) * 0.5f + kRoadMargin) * screenPixels.y / screenPixels.x;
    const float halfFov = glm::radians(camera.fieldOfView * 0.5f);
    // Measured up from the road's highest point, so that the parts nearest the camera fit too.
    const float height = std::max(halfDepth, halfWidth) / std::tan(halfFov) + high.y;
    camera.transform().SetPosition({centre.x, height, centre.z});
    // The view runs along y, so y cannot serve as the up direction; z does instead.
    camera.transform().LookAt(centre, {0.0f, 0.0f, 1.0f});
}

// A near plane that would reach behind the camera stays at kClosestNear.
void FitClipPlanes(Camera& camera, const Bounds& world) {
    const math::Vec3 eye = camera.transform().position();
    const math::Vec3 forward = camera.transform().forward();
    float nearest = std::numeric_limits<float>::max();
    float farthest = std::numeric_limits<float>::lowest();
    for (const math::Vec3& corner : Corners(world, math::Mat4(1.0f))) {
        const float depth = glm::dot(corner - eye, forward);
        nearest = std::min(nearest, depth);
        farthest = std::max(farthest, depth);
    }
    camera.nearClip = std::max(nearest - kDepthMargin, kClosestNear);
    // Keeps the far plane at least one unit beyond the near one, even when the near plane was held
    // at its minimum.
    camera.farClip = std::max(farthest + kDepthMargin, camera.nearClip + kDepthMargin);
}

}  // namespace

Bounds MeshBounds(const Object& root) {
    std::vector<MeshRenderer*> renderers;
    root.GetComponentsInChildren(renderers);
    bool any = false;
    Bounds world;
    for (const MeshRenderer* renderer : renderers) {
        if (!renderer->mesh) continue;
        // All eight corners are carried over, since under a rotation the box's own min and max
        // corners need not stay the extremes.
        for (const math::Vec3& corner : Corners(renderer->mesh->bounds(), renderer->transform().localToWorld())) {
            world.min = any ? glm::min(world.min, corner) : corner;
            world.max = any ? glm::max(world.max, corner) : corner;
            any = true;
        }
    }
    return world;
}

void FrameLevel(Camera& camera, const Object& level, math::Vec2 screenPixels) {
    PlaceAboveRoad(camera, level, screenPixels);
    FitClipPlanes(camera, MeshBounds(level));
}
