/*
 * Turns a font file into one texture of glyph distances plus tables of metrics and kerning, and
 * answers layout questions from those tables alone. The constructor does its work in a fixed
 * order: read the file, make a distance bitmap per character, pack the bitmaps, copy them into the
 * texture, then read the kerning pairs. MeasureWidth walks a string with NextCodePoint and adds up
 * what Find and Kerning return.
 */
#include "platform/render/FontAtlas.h"

#include <stb_truetype.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "platform/data/ReadWholeFile.h"
#include "platform/services/Log.h"

namespace {

constexpr int kAtlasWidth = 512;
// Baked beside printable ASCII. The web page packs only these characters of
// each font (apps/web/CMakeLists.txt): a character added here goes there too.
constexpr char32_t kExtraCodePoints[] = {U'×', U'…', U'●'};

// One glyph's distance bitmap before packing.
struct Baked {
    char32_t codePoint = 0;
    int width = 0;
    int height = 0;
    int xoff = 0;
    int yoff = 0;  // stb's offsets: y grows downwards from the baseline
    float advance = 0.0f;
    std::vector<unsigned char> distances;
};

}  // namespace

std::filesystem::path FontAtlas::DefaultFontPath() {
    return "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
}

std::filesystem::path FontAtlas::DisplayFontPath() { return "/usr/share/fonts/truetype/eurofurence/eurof75.ttf"; }

FontAtlas::FontAtlas(const std::filesystem::path& file, Log& log, float bakeSize) : _bakeSize(bakeSize) {
    const std::string bytes = ReadWholeFile(file).value_or(std::string());
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    // The reader keeps pointers into `bytes`, which lives until the atlas is baked.
    auto info = std::make_unique<stbtt_fontinfo>();
    // A failed read and an empty file both arrive here as no bytes, tested first because stb reads
    // the header without a length check. Returning now leaves the glyph table empty, so Find gives
    // null and MeasureWidth 0.
    if (bytes.empty() || stbtt_InitFont(info.get(), data, stbtt_GetFontOffsetForIndex(data, 0)) == 0) {
        log.Write("render: no font at " + file.string() + "; text in this face is not drawn");
        return;
    }
    _scale = stbtt_ScaleForMappingEmToPixels(info.get(), bakeSize);
    int ascent = 0;
    int descent = 0;
    int lineGap = 0;
    stbtt_GetFontVMetrics(info.get(), &ascent, &descent, &lineGap);
    _ascent = static_cast<float>(ascent) * _scale;
    _descent = static_cast<float>(-descent) * _scale;

    std::vector<char32_t> codePoints;
    for (char32_t c = 32; c < 127; ++c) codePoints.push_back(c);
    codePoints.insert(codePoints.end(), std::begin(kExtraCodePoints), std::end(kExtraCodePoints));

    const int padding = static_cast<int>(_spread);
    // One atlas pixel changes the value by 128 / 6, about 21.3, so it falls from 128 on the edge
    // to 0 six pixels out, just where the padding ends.
    const float distanceScale = 128.0f / _spread;
    std::vector<Baked> baked;
    for (char32_t c : codePoints) {
        Baked b;
        b.codePoint = c;
        int advance = 0;
        int bearing = 0;
        stbtt_GetCodepointHMetrics(info.get(), static_cast<int>(c), &advance, &bearing);
        b.advance = static_cast<float>(advance) * _scale;
        unsigned char* sdf = stbtt_GetCodepointSDF(info.get(), _scale, static_cast<int>(c), padding, 128, distanceScale,
                                                   &b.width, &b.height, &b.xoff, &b.yoff);
        // A character without an outline, such as the space, yields no bitmap; it keeps size 0 but
        // is still stored for its advance.
        if (sdf) {
            b.distances.assign(sdf, sdf + b.width * b.height);
            stbtt_FreeSDF(sdf, nullptr);
        }
        baked.push_back(std::move(b));
    }

    // Shelf packing, tallest first, rows from the top of the image down.
    std::vector<size_t> order(baked.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return baked[a].height > baked[b].height; });
    struct Place { int x, y; };
    std::vector<Place> places(baked.size());
    int x = 1, y = 1, shelf = 0;
    for (size_t i : order) {
        // An empty texel separates neighbouring bitmaps, so filtering at a border does not pick up
        // the next glyph. With x at 480, a width of 31 still fits (480 + 31 + 1 = 512), while 32
        // starts a new shelf.
        if (x + baked[i].width + 1 > kAtlasWidth) {
            x = 1;
            y += shelf + 1;
            shelf = 0;
        }
        places[i] = {x, y};
        x += baked[i].width + 1;
        shelf = std::max(shelf, baked[i].height);
    }
    // Doubles until the last shelf and its border fit: 200 rows needed give 256.
    int height = 64;
    while (height < y + shelf + 1) height *= 2;

    std::vector<std::uint8_t> rgba(static_cast<size_t>(kAtlasWidth * height * 4), 0);
    for (size_t i = 0; i < baked.size(); ++i) {
        const Baked& b = baked[i];
        const Place p = places[i];
        for (int row = 0; row < b.height; ++row) {
            // The texture's rows go bottom-up; the bitmap's go top-down.
            const int atlasRow = height - 1 - (p.y + row);
            for (int col = 0; col < b.width; ++col) {
                std::uint8_t* texel = &rgba[static_cast<size_t>((atlasRow * kAtlasWidth + p.x + col) * 4)];
                texel[0] = texel[1] = texel[2] = 255;
                texel[3] = b.distances[static_cast<size_t>(row * b.width + col)];
            }
        }
        Glyph g;
        g.advance = b.advance;
        g.size = {static_cast<float>(b.width), static_cast<float>(b.height)};
        // yoff + height is the bitmap's bottom measured downwards, so its negative is the bottom
        // with y up: yoff -36 and height 40 give -4.
        g.offset = {static_cast<float>(b.xoff), -static_cast<float>(b.yoff + b.height)};
        const float w = static_cast<float>(kAtlasWidth);
        const float h = static_cast<float>(height);
        // Flipped like the rows above: in a 256 high atlas, a bitmap 40 high at p.y 1 fills rows
        // 215 to 254, so v runs from 215/256 to 255/256.
        g.uvMin = {static_cast<float>(p.x) / w, static_cast<float>(height - p.y - b.height) / h};
        g.uvMax = {static_cast<float>(p.x + b.width) / w, static_cast<float>(height - p.y) / h};
        _glyphs[b.codePoint] = g;
    }
    _texture = std::make_shared<const Texture>(kAtlasWidth, height, std::move(rgba));

    // The font's kerning is slow to look up, so the pairs of baked characters are read once.
    for (char32_t left : codePoints) {
        for (char32_t right : codePoints) {
            const int kern = stbtt_GetCodepointKernAdvance(info.get(), static_cast<int>(left), static_cast<int>(right));
            // Pairs without kerning are left out; Kerning returns 0 for them.
            if (kern != 0) _kerning[KerningKey(left, right)] = static_cast<float>(kern) * _scale;
        }
    }
}

const Glyph* FontAtlas::Find(char32_t codePoint) const {
    if (auto it = _glyphs.find(codePoint); it != _glyphs.end()) return &it->second;
    if (auto it = _glyphs.find(U'?'); it != _glyphs.end()) return &it->second;
    return nullptr;
}

float FontAtlas::Kerning(char32_t left, char32_t right) const {
    const auto it = _kerning.find(KerningKey(left, right));
    return it == _kerning.end() ? 0.0f : it->second;
}

std::uint64_t FontAtlas::KerningKey(char32_t left, char32_t right) {
    // The left character takes the high half, so "AV" and "VA" have different keys.
    return static_cast<std::uint64_t>(left) << 32 | static_cast<std::uint64_t>(right);
}

float FontAtlas::MeasureWidth(std::string_view utf8, float pixelHeight) const {
    float pen = 0.0f;
    char32_t previous = 0;
    // The loop has no step of its own: NextCodePoint moves `at` by at least one byte, even on
    // broken text, so it ends.
    for (size_t at = 0; at < utf8.size();) {
        const char32_t c = NextCodePoint(utf8, at);
        const Glyph* glyph = Find(c);
        if (!glyph) return 0.0f;
        if (previous) pen += Kerning(previous, c);
        pen += glyph->advance;
        previous = c;
    }
    return pen * pixelHeight / _bakeSize;
}

// `at` must be below utf8.size(), since the lead byte is read unchecked. A stray continuation byte
// or a sequence cut off by the end of the text counts as broken.
char32_t FontAtlas::NextCodePoint(std::string_view utf8, size_t& at) {
    const auto lead = static_cast<unsigned char>(utf8[at]);
    const int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xe ? 3 : (lead >> 3) == 0x1e ? 4 : 0;
    if (length == 0 || at + static_cast<size_t>(length) > utf8.size()) {
        ++at;
        return U'\uFFFD';
    }
    // The mask keeps the lead byte's payload bits. For × (C3 97), 0xC3 & 0x1f is 3, and the loop
    // then makes (3 << 6) | 0x17 = 0xD7.
    char32_t c = length == 1 ? lead : lead & (0x7f >> length);
    for (int i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(utf8[at + static_cast<size_t>(i)]);
        if ((next >> 6) != 0x2) {
            // Only the lead byte is skipped, so C3 41 gives U+FFFD and then a normal 'A'.
            ++at;
            return U'\uFFFD';
        }
        c = (c << 6) | (next & 0x3f);
    }
    at += static_cast<size_t>(length);
    return c;
}
