#pragma once
// Triangle geometry in the object's local space: positions, normals and
// texture coordinates, indexed. Meshes are immutable once made and shared
// between renderers (and with the backend, which uploads each one once,
// keyed by its id). Front faces wind counter-clockwise seen from outside,
// with the right-handed cross product giving the outward normal.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/Math.h"

struct MeshVertex {
    math::Vec3 position;
    math::Vec3 normal;
    math::Vec2 uv;
};

// The kind of procedural shape a mesh was made as; it tells the shadow
// pass whether the footprint is round or square.
enum class MeshShape { Cylinder, Disc, Sphere, Box, Torus, Quad };

struct Bounds {
    math::Vec3 min{0.0f};
    math::Vec3 max{0.0f};
    math::Vec3 center() const { return (min + max) * 0.5f; }
    math::Vec3 size() const { return max - min; }
};

class Mesh {
public:
    Mesh(MeshShape shape, std::vector<MeshVertex> vertices, std::vector<std::uint32_t> indices);

    MeshShape shape() const { return _shape; }
    // Unique for the life of the process, also when an address is reused.
    std::uint64_t id() const { return _id; }
    const std::vector<MeshVertex>& vertices() const { return _vertices; }
    const std::vector<std::uint32_t>& indices() const { return _indices; }
    const Bounds& bounds() const { return _bounds; }
    // True when the point (local x, z) lies over the mesh's footprint: a
    // circle for round shapes, the bounds' rectangle for the others.
    bool IsOverFootprint(math::Vec2 localXZ) const;

private:
    MeshShape _shape;
    std::uint64_t _id;
    std::vector<MeshVertex> _vertices;
    std::vector<std::uint32_t> _indices;
    Bounds _bounds;
};

using MeshPtr = std::shared_ptr<const Mesh>;
