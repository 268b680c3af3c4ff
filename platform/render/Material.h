#pragma once
// How a surface looks: a plain value, copied freely. A renderer either
// borrows a shared material (designer data, many renderers) or keeps its
// own copy; to change one renderer's look, copy the shared material,
// change the copy and give it to that renderer.
// Colours are 0..1 RGBA as authored (sRGB); alpha below 1 draws the surface
// in the transparent pass.
#include <cstdint>

#include "platform/math/Math.h"
#include "platform/render/Texture.h"

struct Material {
    math::Vec4 color{1.0f};           // base colour, multiplied with the texture
    TexturePtr texture;               // optional
    math::Vec2 textureTiling{1.0f};   // repeats of the texture across the mesh's 0..1 coordinates
    math::Vec2 textureOffset{0.0f};
    math::Vec3 emissive{0.0f};        // added light, unaffected by shading: glow
    float gloss = 0.25f;              // strength of the light's highlight, 0 for matt

    bool IsTransparent() const { return color.a < 1.0f; }
};

// An sRGB colour from 0xRRGGBB.
math::Vec4 HexColor(std::uint32_t rgb, float alpha = 1.0f);
