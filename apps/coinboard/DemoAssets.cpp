/*
 * Makes everything the demo scene is drawn with, in memory and without reading a file. The
 * constructor builds the meshes first, then the materials through Shiny. Each coin face is derived
 * from its level's material by Deeper, which keeps the two coin lists equal in length and order,
 * as the scene uses one index for both.
 */
#include "apps/coinboard/DemoAssets.h"

#include <algorithm>
#include <cmath>

#include "platform/render/ProceduralMeshes.h"
#include "platform/render/ProceduralTextures.h"

namespace {

Material Shiny(std::uint32_t rgb, float gloss, float glow = 0.0f) {
    Material m;
    m.color = HexColor(rgb);
    m.gloss = gloss;
    m.emissive = math::Vec3(m.color) * glow;
    return m;
}

Material Deeper(Material m) {
    // Only the colour is darkened; the alpha is carried over and the glow stays that of the coin.
    m.color = math::Vec4(math::Vec3(m.color) * 0.84f, m.color.a);
    m.gloss *= 0.8f;
    return m;
}

// Soft rounded tiles, light with darker grout, for the stage's top.
TexturePtr Tiles() {
    return Texture::Paint(64, 64, [](math::Vec2 uv) {
        // `d` is the distance from the tile's centre on each axis. Along an axis the grout starts
        // at 0.42, where the corner term is 0.06 - 0.06 = 0, and is full at 0.445, where 0.025 *
        // 40 = 1.
        const math::Vec2 d = glm::abs(uv - 0.5f);
        const float corner = glm::length(glm::max(d - math::Vec2(0.36f), math::Vec2(0.0f)));
        const float edge = std::max(std::max(d.x, d.y) - 0.44f, corner - 0.06f);
        const float grout = std::clamp(edge * 40.0f, 0.0f, 1.0f);
        return glm::mix(math::Vec4(1.0f), math::Vec4(0.9f, 0.88f, 0.97f, 1.0f), grout);
    });
}

}  // namespace

DemoAssets::DemoAssets()
    : coinMesh(meshes::Cylinder(0.18f, 0.05f, 28)),
      coinFaceMesh(meshes::Cylinder(0.195f, 0.025f, 24)),
      boardMesh(meshes::Cylinder(0.058f, 0.012f, 72)),
      stageMesh(meshes::Cylinder(0.06f, 0.02f, 72)),
      discMesh(meshes::Disc(32)),
      ringMesh(meshes::Torus(0.05f, 32, 8)),
      rimMesh(meshes::Torus(0.014f, 96, 8)),
      boxMesh(meshes::Box()),
      sparkle(textures::Sparkle()) {
    for (std::uint32_t rgb : {0xE08A4Fu, 0xD9DEE8u, 0xFFC93Cu, 0x4CD784u, 0x4C8DFFu, 0xB066F0u, 0xFF5470u}) {
        coinLevels.push_back(Shiny(rgb, 0.85f, 0.05f));
        coinFaces.push_back(Deeper(coinLevels.back()));
    }
    boardTop = Shiny(0x5FD3C0, 0.25f);
    slotWell = Shiny(0x2A7D86, 0.1f);
    slotRing = Shiny(0xE8FFF8, 0.5f);
    rim = Shiny(0xFFC93C, 0.9f, 0.05f);
    stage = Shiny(0xFFFFFF, 0.05f);
    stage.color = HexColor(0xEDE6FF);
    stage.texture = Tiles();
    stage.textureTiling = {6.0f, 6.0f};
    pedestal = Shiny(0x3C6E9E, 0.3f);
    obstacle = Shiny(0xFF6B6B, 0.5f);
    incomeField = Shiny(0x6BFF9E, 0.3f, 0.35f);
    rail = Shiny(0x8D7BD8, 0.35f);
}
