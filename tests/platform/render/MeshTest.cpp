/*
 * Builds each procedural shape and checks its geometry directly: winding against normals, bounds,
 * footprint and id. The shapes are centred on the origin and one unit wide, so callers can size
 * them by scaling.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/render/ProceduralMeshes.h"

namespace {

struct ShapeCase {
    std::string name;
    MeshPtr mesh;
    math::Vec3 size;  // of the bounds
};

}  // namespace

// Culling keeps front faces only, so a triangle wound the wrong way would
// leave a hole in the shape on screen.
TEST(ProceduralMeshes, EveryTriangleFacesOutwardsAndEveryShapeFitsItsUnitBox) {
    // The expected heights follow from the arguments: a cylinder is as high as its first one, and
    // a torus is twice its argument, 0.1 giving 0.2. The cylinder's second argument does not
    // change the bounds.
    const ShapeCase cases[] = {
        {"coin", meshes::Cylinder(0.18f, 0.05f), {1.0f, 0.18f, 1.0f}},
        {"sharp cylinder", meshes::Cylinder(1.0f, 0.0f), {1.0f, 1.0f, 1.0f}},
        {"disc", meshes::Disc(), {1.0f, 0.0f, 1.0f}},
        {"sphere", meshes::Sphere(), {1.0f, 1.0f, 1.0f}},
        {"box", meshes::Box(), {1.0f, 1.0f, 1.0f}},
        {"torus", meshes::Torus(0.1f), {1.0f, 0.2f, 1.0f}},
        {"quad", meshes::Quad(), {1.0f, 1.0f, 0.0f}},
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto& v = c.mesh->vertices();
        const auto& idx = c.mesh->indices();
        ASSERT_EQ(idx.size() % 3, 0u);
        int facing = 0;
        int degenerate = 0;
        for (size_t i = 0; i < idx.size(); i += 3) {
            const MeshVertex& a = v[idx[i]];
            const MeshVertex& b = v[idx[i + 1]];
            const MeshVertex& d = v[idx[i + 2]];
            // The cross product points to the side from which the corners run in the winding
            // order, and its length is twice the area. A triangle without area has no direction to
            // test, so it is counted apart.
            const math::Vec3 n = glm::cross(b.position - a.position, d.position - a.position);
            if (glm::length(n) < 1e-7f) {
                ++degenerate;  // the rings that meet at a pole or an axis
                continue;
            }
            const math::Vec3 vertexNormals = a.normal + b.normal + d.normal;
            if (glm::dot(n, vertexNormals) > 0.0f) ++facing;
        }
        EXPECT_EQ(facing, static_cast<int>(idx.size() / 3) - degenerate);
        for (const MeshVertex& vertex : v) ASSERT_NEAR(glm::length(vertex.normal), 1.0f, 1e-4f);
        const Bounds& bounds = c.mesh->bounds();
        EXPECT_NEAR(bounds.size().x, c.size.x, 1e-3f);
        EXPECT_NEAR(bounds.size().y, c.size.y, 1e-3f);
        EXPECT_NEAR(bounds.size().z, c.size.z, 1e-3f);
        EXPECT_NEAR(glm::length(bounds.center()), 0.0f, 1e-3f);
    }
}

TEST(ProceduralMeshes, RoundFootprintsLeaveOutTheCornersOfTheirBounds) {
    const MeshPtr disc = meshes::Disc();
    const MeshPtr box = meshes::Box();
    EXPECT_TRUE(disc->IsOverFootprint({0.3f, 0.3f}));
    // The point is within the disc's bounds, but its distance from the centre is about 0.636,
    // beyond the radius of 0.5; (0.3, 0.3) is at about 0.424.
    EXPECT_FALSE(disc->IsOverFootprint({0.45f, 0.45f}));
    EXPECT_TRUE(box->IsOverFootprint({0.45f, 0.45f}));
    EXPECT_FALSE(box->IsOverFootprint({0.55f, 0.0f}));
}

TEST(ProceduralMeshes, EachMeshHasItsOwnId) {
    EXPECT_NE(meshes::Box()->id(), meshes::Box()->id());
}
