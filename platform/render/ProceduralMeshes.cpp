#include "platform/render/ProceduralMeshes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace meshes {

namespace {

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

// One point of a profile turned about the y axis: distance from the axis,
// height, the profile normal (radial, vertical) and its v texture coordinate.
struct ProfilePoint {
    float radius;
    float y;
    math::Vec2 normal;
    float v;
    bool planarUv;  // cap rings map x and z straight onto the texture
};

void AddLatheQuads(std::vector<std::uint32_t>& indices, int rings, int columns) {
    for (int i = 0; i + 1 < rings; ++i) {
        for (int j = 0; j < columns; ++j) {
            const auto a = static_cast<std::uint32_t>(i * (columns + 1) + j);
            const auto b = static_cast<std::uint32_t>((i + 1) * (columns + 1) + j);
            indices.insert(indices.end(), {a, b + 1, b, a, a + 1, b + 1});
        }
    }
}

Mesh Lathe(MeshShape shape, const std::vector<ProfilePoint>& profile, int segments) {
    std::vector<MeshVertex> vertices;
    vertices.reserve(profile.size() * static_cast<size_t>(segments + 1));
    for (const ProfilePoint& p : profile) {
        for (int j = 0; j <= segments; ++j) {
            const float angle = kTau * static_cast<float>(j) / static_cast<float>(segments);
            const float c = std::cos(angle);
            const float s = std::sin(angle);
            MeshVertex v;
            v.position = {p.radius * c, p.y, p.radius * s};
            v.normal = glm::normalize(math::Vec3{p.normal.x * c, p.normal.y, p.normal.x * s});
            v.uv = p.planarUv ? math::Vec2{v.position.x + 0.5f, v.position.z + 0.5f}
                              : math::Vec2{static_cast<float>(j) / static_cast<float>(segments), p.v};
            vertices.push_back(v);
        }
    }
    std::vector<std::uint32_t> indices;
    AddLatheQuads(indices, static_cast<int>(profile.size()), segments);
    return Mesh(shape, std::move(vertices), std::move(indices));
}

MeshPtr Share(Mesh mesh) { return std::make_shared<const Mesh>(std::move(mesh)); }

}  // namespace

MeshPtr Cylinder(float height, float bevel, int segments) {
    const float half = height * 0.5f;
    const float r = 0.5f;
    const float b = std::clamp(bevel, 0.0f, std::min(half, r));
    // A sharp rim needs only its two normals; a rounded one a few steps between.
    const int arcSteps = b > 0.0f ? 3 : 1;
    std::vector<ProfilePoint> profile;
    // Top cap, from the axis outwards; then the upper rim, the side, the
    // lower rim and the bottom cap back to the axis.
    profile.push_back({0.0f, half, {0.0f, 1.0f}, 0.0f, true});
    auto arc = [&](float centreY, float fromAngle, float toAngle) {
        for (int k = 0; k <= arcSteps; ++k) {
            const float t = fromAngle + (toAngle - fromAngle) * static_cast<float>(k) / static_cast<float>(arcSteps);
            const math::Vec2 n{std::cos(t), std::sin(t)};
            const float y = centreY + b * n.y;
            profile.push_back({r - b + b * n.x, y, n, (y + half) / height, std::abs(n.y) > 0.7f});
        }
    };
    const float quarter = std::numbers::pi_v<float> * 0.5f;
    arc(half - b, quarter, 0.0f);
    arc(-half + b, 0.0f, -quarter);
    profile.push_back({0.0f, -half, {0.0f, -1.0f}, 1.0f, true});
    return Share(Lathe(MeshShape::Cylinder, profile, segments));
}

MeshPtr Disc(int segments) {
    std::vector<ProfilePoint> profile{{0.0f, 0.0f, {0.0f, 1.0f}, 0.0f, true}, {0.5f, 0.0f, {0.0f, 1.0f}, 1.0f, true}};
    return Share(Lathe(MeshShape::Disc, profile, segments));
}

MeshPtr Sphere(int rings, int segments) {
    std::vector<ProfilePoint> profile;
    for (int i = 0; i <= rings; ++i) {
        const float polar = std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(rings);
        const math::Vec2 n{std::sin(polar), std::cos(polar)};
        profile.push_back({0.5f * n.x, 0.5f * n.y, n, static_cast<float>(i) / static_cast<float>(rings), false});
    }
    return Share(Lathe(MeshShape::Sphere, profile, segments));
}

MeshPtr Torus(float thickness, int segments, int tubeSegments) {
    const float t = std::clamp(thickness, 0.01f, 0.25f);
    const float major = 0.5f - t;
    std::vector<ProfilePoint> profile;
    // Round the tube starting at its top, going outwards first.
    for (int i = 0; i <= tubeSegments; ++i) {
        const float a = kTau * static_cast<float>(i) / static_cast<float>(tubeSegments);
        const math::Vec2 n{std::sin(a), std::cos(a)};
        profile.push_back({major + t * n.x, t * n.y, n, static_cast<float>(i) / static_cast<float>(tubeSegments), false});
    }
    return Share(Lathe(MeshShape::Torus, profile, segments));
}

MeshPtr Box() {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
    const math::Vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const math::Vec3& n : normals) {
        // Two axes across the face with u x v = n, so corners in u, v order
        // wind counter-clockwise about the normal.
        const math::Vec3 u = std::abs(n.y) > 0.5f ? math::Right : glm::cross(math::Up, n);
        const math::Vec3 v = glm::cross(n, u);
        const auto base = static_cast<std::uint32_t>(vertices.size());
        const math::Vec2 corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (const math::Vec2& c : corners) {
            const math::Vec3 p = n * 0.5f + u * (c.x - 0.5f) + v * (c.y - 0.5f);
            vertices.push_back({p, n, c});
        }
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    return Share(Mesh(MeshShape::Box, std::move(vertices), std::move(indices)));
}

MeshPtr Quad() {
    const math::Vec3 n{0.0f, 0.0f, -1.0f};
    std::vector<MeshVertex> vertices{{{-0.5f, -0.5f, 0.0f}, n, {0, 0}},
                                     {{0.5f, -0.5f, 0.0f}, n, {1, 0}},
                                     {{0.5f, 0.5f, 0.0f}, n, {1, 1}},
                                     {{-0.5f, 0.5f, 0.0f}, n, {0, 1}}};
    // Counter-clockwise seen from -z.
    std::vector<std::uint32_t> indices{0, 2, 1, 0, 3, 2};
    return Share(Mesh(MeshShape::Quad, std::move(vertices), std::move(indices)));
}

}  // namespace meshes
