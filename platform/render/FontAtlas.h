#pragma once
// A font baked once into a texture of signed distances, so that one atlas
// draws crisp text at every size (and outlines and shadows for free): the
// texture's alpha is 0.5 on a glyph's edge, rising inside it and falling
// outside, by 0.5 over `spread` atlas pixels. Glyph metrics are in pixels
// of the bake size with y up; scale them by size / bakeSize().
// The font file is read at run time; the printable ASCII characters and
// a few signs used by games (×, …, ●) are baked, others draw as '?'.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>
#include <unordered_map>

#include "platform/math/Math.h"
#include "platform/render/Texture.h"

class Log;

struct Glyph {
    math::Vec2 uvMin{0.0f};   // bottom-left in the atlas
    math::Vec2 uvMax{0.0f};
    math::Vec2 offset{0.0f};  // from the pen on the baseline to the quad's bottom-left
    math::Vec2 size{0.0f};    // quad size
    float advance = 0.0f;     // pen movement after the glyph
};

class FontAtlas {
public:
    // The font front ends use: DejaVu Sans Bold from Debian's fonts-dejavu-core.
    static std::filesystem::path DefaultFontPath();
    // The display face: Eurofurence Bold from Debian's fonts-eurofurence.
    static std::filesystem::path DisplayFontPath();

    // Bakes the font at `file`. When the file is missing or not a font, one
    // line goes to `log` and the atlas stays empty: text then draws nothing.
    FontAtlas(const std::filesystem::path& file, Log& log, float bakeSize = 48.0f);

    bool IsLoaded() const { return static_cast<bool>(_texture); }
    const TexturePtr& texture() const { return _texture; }
    float bakeSize() const { return _bakeSize; }
    float spread() const { return _spread; }
    float ascent() const { return _ascent; }    // above the baseline, bake pixels
    float descent() const { return _descent; }  // below the baseline, positive

    // The glyph for a code point, '?' for one that was not baked; null when empty.
    const Glyph* Find(char32_t codePoint) const;
    // Extra advance between two code points (usually negative or 0).
    float Kerning(char32_t left, char32_t right) const;
    // Width of one line of UTF-8 text at `pixelHeight` (the em size).
    float MeasureWidth(std::string_view utf8, float pixelHeight) const;

    // Decodes the next code point of UTF-8 text at `at`, moving it on;
    // a broken sequence gives U+FFFD for one byte.
    static char32_t NextCodePoint(std::string_view utf8, size_t& at);

private:
    static std::uint64_t KerningKey(char32_t left, char32_t right);

    float _bakeSize;
    float _spread = 6.0f;
    float _scale = 0.0f;  // font units to bake pixels
    float _ascent = 0.0f;
    float _descent = 0.0f;
    std::unordered_map<char32_t, Glyph> _glyphs;
    std::unordered_map<std::uint64_t, float> _kerning;  // bake pixels, pairs that have any
    TexturePtr _texture;
};
