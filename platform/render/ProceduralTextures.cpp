/*
 * Paints a sprite from a formula evaluated at each texture coordinate.
 */
#include "platform/render/ProceduralTextures.h"

#include <algorithm>
#include <cmath>

namespace textures {

TexturePtr Sparkle() {
    return Texture::Paint(64, 64, [](math::Vec2 uv) {
        const math::Vec2 p = (uv - 0.5f) * 2.0f;
        const float r = glm::length(p);
        // The product term leaves arms along the axes: at (0.5, 0) star is 0.55, at (0.5, 0.5) it
        // is 0.
        const float star = std::max(0.0f, 1.0f - std::abs(p.x * p.y) * 28.0f - r * 0.9f);
        const float core = std::max(0.0f, 1.0f - r * 2.2f);
        const float glow = std::max(0.0f, 1.0f - r) * 0.35f;
        return math::Vec4(1.0f, 1.0f, 1.0f, std::clamp(star + core + glow * glow, 0.0f, 1.0f));
    });
}

}  // namespace textures
