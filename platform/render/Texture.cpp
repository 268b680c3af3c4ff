#include "platform/render/Texture.h"

#include <algorithm>
#include <atomic>

namespace {

std::uint64_t NextTextureId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

std::uint8_t ToByte(float channel) { return static_cast<std::uint8_t>(std::clamp(channel, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

Texture::Texture(int width, int height, std::vector<std::uint8_t> rgba)
    : _width(width), _height(height), _id(NextTextureId()), _rgba(std::move(rgba)) {
    _rgba.resize(static_cast<size_t>(std::max(width, 0)) * static_cast<size_t>(std::max(height, 0)) * 4u, 0);
}

TexturePtr Texture::Paint(int width, int height, const Painter& painter) {
    std::vector<std::uint8_t> rgba(static_cast<size_t>(width * height * 4));
    std::uint8_t* out = rgba.data();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const math::Vec2 uv{(static_cast<float>(x) + 0.5f) / static_cast<float>(width),
                                (static_cast<float>(y) + 0.5f) / static_cast<float>(height)};
            const math::Vec4 c = painter(uv);
            *out++ = ToByte(c.r);
            *out++ = ToByte(c.g);
            *out++ = ToByte(c.b);
            *out++ = ToByte(c.a);
        }
    }
    return std::make_shared<const Texture>(width, height, std::move(rgba));
}
