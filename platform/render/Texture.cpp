/*
 * Holds texture pixels that are either handed over as bytes or painted on demand. A painted
 * texture keeps only its size and painter until rgba() is first called; PaintTexels() then fills
 * the bytes and drops the painter.
 */
#include "platform/render/Texture.h"

#include <algorithm>
#include <atomic>

namespace {

std::uint64_t NextTextureId() {
    // Ids start at 1 and come from an atomic counter, so textures made on different threads never
    // share one.
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

// Adding 0.5 rounds to nearest: 0.5 becomes 128 and 1.0 stays 255.
std::uint8_t ToByte(float channel) { return static_cast<std::uint8_t>(std::clamp(channel, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

Texture::Texture(int width, int height, std::vector<std::uint8_t> rgba)
    : _width(width), _height(height), _id(NextTextureId()), _rgba(std::move(rgba)) {
    _rgba.resize(static_cast<size_t>(std::max(width, 0)) * static_cast<size_t>(std::max(height, 0)) * 4u, 0);
}

Texture::Texture(int width, int height, Painter painter)
    : _width(std::max(width, 0)), _height(std::max(height, 0)), _id(NextTextureId()), _painter(std::move(painter)) {}

TexturePtr Texture::Paint(int width, int height, Painter painter) {
    return std::make_shared<const Texture>(width, height, std::move(painter));
}

const std::vector<std::uint8_t>& Texture::rgba() const {
    // Concurrent first readers wait here until the painting is done.
    std::call_once(_painted, [this] {
        if (_painter) PaintTexels();
    });
    return _rgba;
}

void Texture::PaintTexels() const {
    _rgba.resize(static_cast<size_t>(_width) * static_cast<size_t>(_height) * 4u);
    std::uint8_t* out = _rgba.data();
    for (int y = 0; y < _height; ++y) {
        for (int x = 0; x < _width; ++x) {
            // Half a texel in: at width 4, column 0 samples u = 0.125.
            const math::Vec2 uv{(static_cast<float>(x) + 0.5f) / static_cast<float>(_width),
                                (static_cast<float>(y) + 0.5f) / static_cast<float>(_height)};
            const math::Vec4 c = _painter(uv);
            *out++ = ToByte(c.r);
            *out++ = ToByte(c.g);
            *out++ = ToByte(c.b);
            *out++ = ToByte(c.a);
        }
    }
    _painter = nullptr;  // what it held goes with it
}
