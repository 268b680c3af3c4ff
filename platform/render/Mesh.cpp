/*
 * Gives each mesh its id and bounds at construction and answers footprint tests from those bounds.
 */
#include "platform/render/Mesh.h"

#include <atomic>

namespace {

std::uint64_t NextMeshId() {
    // Atomic, so meshes made on different threads still get different ids.
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

}  // namespace

Mesh::Mesh(MeshShape shape, std::vector<MeshVertex> vertices, std::vector<std::uint32_t> indices)
    : _shape(shape), _id(NextMeshId()), _vertices(std::move(vertices)), _indices(std::move(indices)) {
    if (_vertices.empty()) return;
    // Starting from a real vertex, not zero, keeps the origin out of bounds that do not reach it.
    _bounds.min = _bounds.max = _vertices.front().position;
    for (const MeshVertex& v : _vertices) {
        _bounds.min = glm::min(_bounds.min, v.position);
        _bounds.max = glm::max(_bounds.max, v.position);
    }
}

bool Mesh::IsOverFootprint(math::Vec2 localXZ) const {
    const math::Vec2 lo{_bounds.min.x, _bounds.min.z};
    const math::Vec2 hi{_bounds.max.x, _bounds.max.z};
    const math::Vec2 half = (hi - lo) * 0.5f;
    const math::Vec2 offset = localXZ - (lo + hi) * 0.5f;
    // A Quad has no z extent and so no footprint; the division below also needs both halves
    // positive.
    if (half.x <= 0.0f || half.y <= 0.0f) return false;
    switch (_shape) {
        case MeshShape::Cylinder:
        case MeshShape::Disc:
        case MeshShape::Sphere:
        case MeshShape::Torus: {
            // Scales an ellipse to the unit circle: half (2, 1) and offset (1, 0.5) give 0.5,
            // inside.
            const math::Vec2 unit = offset / half;
            return glm::dot(unit, unit) <= 1.0f;
        }
        case MeshShape::Box:
        case MeshShape::Quad:
            break;
    }
    return std::abs(offset.x) <= half.x && std::abs(offset.y) <= half.y;
}
