#pragma once
// An RGBA image with 8 bits per channel, rows from the bottom up (as the
// texture coordinate v grows). Textures are immutable once made and shared
// by materials; the backend uploads each one once, keyed by its id.
// Sampling repeats at the edges, so a material's tiling repeats the image.
// A painted texture is painted when its texels are first read, so a scene
// that is never drawn (the sim's) or a coin level never shown costs nothing.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/math/Math.h"

class Texture {
public:
    // Colour of the texel at (u, v) in [0, 1], given as 0..1 floats.
    using Painter = std::function<math::Vec4(math::Vec2 uv)>;

    Texture(int width, int height, std::vector<std::uint8_t> rgba);
    // Every texel sampled from `painter` at its centre, on the first read of
    // rgba() (from any thread, once). The painter is kept until then, so it
    // must own what it reads.
    Texture(int width, int height, Painter painter);
    static std::shared_ptr<const Texture> Paint(int width, int height, Painter painter);

    int width() const { return _width; }
    int height() const { return _height; }
    std::uint64_t id() const { return _id; }
    // width * height * 4 bytes, row by row from the bottom.
    const std::vector<std::uint8_t>& rgba() const;

private:
    void PaintTexels() const;

    int _width;
    int _height;
    std::uint64_t _id;
    mutable std::once_flag _painted;
    mutable Painter _painter;  // null once painted, or for a texture made of bytes
    mutable std::vector<std::uint8_t> _rgba;
};

using TexturePtr = std::shared_ptr<const Texture>;
