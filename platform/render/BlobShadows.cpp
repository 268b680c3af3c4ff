/*
 * Works from world bounding boxes: for each caster it finds the receiver under the box's centre,
 * measures the gap between them, and derives the ellipse's place, size and opacity from that gap.
 * The receiver is chosen before the light shifts the shadow. Results are appended to the caller's
 * list, and a caster with no receiver adds nothing.
 */
#include "platform/render/BlobShadows.h"

#include <algorithm>
#include <optional>

namespace blob_shadows {

namespace {

constexpr float kLift = 0.004f;         // above the receiver, against depth fighting
constexpr float kBaseOpacity = 0.5f;
constexpr float kFadePerUnit = 1.2f;    // opacity falls as 1 / (1 + k * height)
constexpr float kGrowthPerUnit = 0.35f;
constexpr float kSpread = 1.3f;         // the blob reaches past the footprint, where it fades

// The top of the highest receiver under (x, z) that is not above `bottom`.
std::optional<float> ReceiverTopBelow(const MeshDraw& caster, math::Vec3 point, float bottom,
                                      std::span<const MeshDraw* const> receivers) {
    std::optional<float> best;
    for (const MeshDraw* receiver : receivers) {
        if (receiver == &caster) continue;
        const float top = WorldBounds(*receiver).max.y;
        // A little tolerance so a coin resting on the board still finds it.
        if (top > bottom + 0.02f || (best && top <= *best)) continue;
        // Taking the point into the receiver's own space lets the footprint test work for moved,
        // turned or scaled meshes.
        const math::Vec4 local = glm::inverse(receiver->world) * math::Vec4(point.x, top, point.z, 1.0f);
        if (receiver->mesh->IsOverFootprint({local.x, local.z})) best = top;
    }
    return best;
}

}  // namespace

Bounds WorldBounds(const MeshDraw& draw) {
    const Bounds& local = draw.mesh->bounds();
    Bounds world;
    // Bits 0, 1 and 2 of i choose max over min for x, y and z, so i = 5 is max x, min y, max z.
    // All eight corners are needed because a rotation can make any of them the extreme.
    for (int i = 0; i < 8; ++i) {
        const math::Vec3 corner{(i & 1) ? local.max.x : local.min.x, (i & 2) ? local.max.y : local.min.y,
                                (i & 4) ? local.max.z : local.min.z};
        const math::Vec3 p{draw.world * math::Vec4(corner, 1.0f)};
        world.min = i == 0 ? p : glm::min(world.min, p);
        world.max = i == 0 ? p : glm::max(world.max, p);
    }
    return world;
}

void Add(std::span<const MeshDraw* const> casters, std::span<const MeshDraw* const> receivers, const DrawLight& light,
         std::vector<ShadowDraw>& out) {
    for (const MeshDraw* caster : casters) {
        const Bounds bounds = WorldBounds(*caster);
        const math::Vec3 center = bounds.center();
        const std::optional<float> top = ReceiverTopBelow(*caster, center, bounds.min.y, receivers);
        if (!top) continue;
        // The search tolerates a top slightly above the caster's bottom, so the gap is clamped to
        // keep it from going negative.
        const float height = std::max(bounds.min.y - *top, 0.0f);
        math::Vec2 shift{0.0f};
        // Light that is level, rising or only slightly falling gives no shift, which also keeps
        // the divisor away from zero. With direction (0.6, -0.8, 0) and a centre 2 above the top,
        // the shift is 0.75 * 2 = 1.5 along x.
        if (light.direction.y < -0.2f) {
            shift = math::Vec2(light.direction.x, light.direction.z) / -light.direction.y * (center.y - *top);
        }
        ShadowDraw shadow;
        shadow.center = {center.x + shift.x, *top + kLift, center.z + shift.y};
        shadow.radius = math::Vec2(bounds.size().x, bounds.size().z) * 0.5f * kSpread * (1.0f + kGrowthPerUnit * height);
        // At height 1 the opacity is 0.5 / 2.2, about 0.23, and the radius 1.35 times its resting
        // size.
        shadow.opacity = kBaseOpacity / (1.0f + kFadePerUnit * height);
        out.push_back(shadow);
    }
}

}  // namespace blob_shadows
