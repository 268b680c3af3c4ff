/*
 * Paints the sprites pixel by pixel and packs them into one texture. Shapes are functions giving a
 * signed distance in pixels: min joins two of them, max with a negated one cuts a hole,
 * subtracting a number grows the outline, and adding an offset to the point moves the shape the
 * opposite way. Each painter lays fills into a fresh cell from back to front, so the order of the
 * calls is the order of the layers. The constructor copies each cell into the next place of the
 * grid and notes its texture region under a name, which Find looks up.
 */
#include "platform/render/SpriteAtlas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <vector>

#include "platform/math/Colour.h"

namespace {

// The grid has 32 places, and the constructor fills one for each coin level plus eleven more;
// going beyond that means raising kRows too.
constexpr int kColumns = 8;
constexpr int kRows = 4;
constexpr float kHalf = SpriteAtlas::kCellPixels * 0.5f;

using Shape = std::function<float(math::Vec2)>;  // signed distance in pixels, negative inside

float Circle(math::Vec2 p, math::Vec2 c, float r) { return glm::length(p - c) - r; }

float Box(math::Vec2 p, math::Vec2 c, math::Vec2 half, float r) {
    // `half` includes the rounding: the core is shrunk by r and the result grown back by it. For
    // half {6, 4}, r 2 and a point 10 to the right of the centre, q is {6, -2} and the distance 6
    // - 2 = 4. The second term counts only inside the core, where both parts of q are negative.
    const math::Vec2 q = glm::abs(p - c) - half + r;
    return glm::length(glm::max(q, math::Vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

float Segment(math::Vec2 p, math::Vec2 a, math::Vec2 b, float r) {
    const math::Vec2 pa = p - a;
    const math::Vec2 ba = b - a;
    // How far along the line the nearest point lies, held to the ends so that they come out round.
    // The two ends must differ, or this divides by zero.
    const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - r;
}

// A convex polygon given counter-clockwise; exact enough near its edges.
float Convex(math::Vec2 p, std::initializer_list<math::Vec2> corners) {
    const std::vector<math::Vec2> v(corners);
    float d = -1e9f;
    for (size_t i = 0; i < v.size(); ++i) {
        const math::Vec2 edge = v[(i + 1) % v.size()] - v[i];
        // The edge turned a quarter clockwise points outwards only for counter-clockwise corners:
        // a bottom edge {1, 0} gives {0, -1}. Repeating a corner would leave a zero edge that
        // can't be normalised.
        const math::Vec2 outward = glm::normalize(math::Vec2(edge.y, -edge.x));
        d = std::max(d, glm::dot(p - v[i], outward));
    }
    return d;
}

// A ring's arc facing +x, within `spread` radians either side.
float Arc(math::Vec2 p, math::Vec2 c, float r, float width, float spread) {
    const math::Vec2 q = p - c;
    // `width` is half the stroke, which runs from r - width to r + width.
    const float ring = std::abs(glm::length(q) - r) - width;
    const float angle = std::abs(std::atan2(q.y, q.x)) - spread;
    // Multiplying by r turns the angle past the end into pixels: 0.15 radians over at radius 16 is
    // 2.4.
    return std::max(ring, angle * r);
}

// One sprite being painted: straight-alpha colours, y up, origin at the centre.
class Cell {
public:
    Cell() : _pixels(static_cast<size_t>(SpriteAtlas::kCellPixels * SpriteAtlas::kCellPixels), math::Vec4(0.0f)) {}

    // Lays `color` (which may vary over the cell) over the shape, edges smoothed over a pixel.
    void Fill(const Shape& shape, const std::function<math::Vec4(math::Vec2)>& color) {
        for (int y = 0; y < SpriteAtlas::kCellPixels; ++y) {
            for (int x = 0; x < SpriteAtlas::kCellPixels; ++x) {
                const math::Vec2 p{static_cast<float>(x) + 0.5f - kHalf, static_cast<float>(y) + 0.5f - kHalf};
                // A distance of -0.5 or less covers the pixel fully, 0 half and 0.5 not at all.
                const float cover = std::clamp(0.5f - shape(p), 0.0f, 1.0f);
                if (cover <= 0.0f) continue;
                math::Vec4 top = color(p);
                top.a *= cover;
                math::Vec4& under = _pixels[static_cast<size_t>(y * SpriteAtlas::kCellPixels + x)];
                // Colours are stored without alpha multiplied in, so each is weighted by its share
                // and the sum divided by the new alpha. White at 0.5 over opaque black gives grey
                // 0.5 at alpha 1; over a clear pixel it stays white at 0.5.
                const float a = top.a + under.a * (1.0f - top.a);
                const math::Vec3 rgb = a > 0.0f ? (math::Vec3(top) * top.a + math::Vec3(under) * under.a * (1.0f - top.a)) / a
                                                : math::Vec3(0.0f);
                under = {rgb, a};
            }
        }
    }
    void Fill(const Shape& shape, math::Vec4 color) {
        Fill(shape, [color](math::Vec2) { return color; });
    }
    // A white icon with a soft shadow below it.
    void Icon(const Shape& shape) {
        // Reading the shape 4 pixels higher draws it 4 lower; the 1.5 makes the shadow slightly
        // larger.
        Fill([&](math::Vec2 p) { return shape(p + math::Vec2(0.0f, 4.0f)) - 1.5f; }, {0.05f, 0.05f, 0.2f, 0.3f});
        Fill(shape, math::Vec4(1.0f));
    }

    math::Vec4 At(int x, int y) const { return _pixels[static_cast<size_t>(y * SpriteAtlas::kCellPixels + x)]; }

private:
    std::vector<math::Vec4> _pixels;
};

// Signed distance (cell pixels) to the text `digits` set at `em` pixels, centred.
Shape Digits(const FontAtlas& font, std::string digits, float em) {
    const float scale = em / font.bakeSize();
    const float capHeight = font.ascent() * scale * 0.72f;
    const math::Vec2 start{-font.MeasureWidth(digits, em) * 0.5f, -capHeight * 0.5f};
    // The shape keeps a reference to the font, which must outlive it, but its own copy of the
    // text.
    return [&font, digits, scale, start](math::Vec2 p) {
        const TexturePtr& texture = font.texture();
        math::Vec2 pen = start;
        // Points outside all the glyph boxes keep this value, so growing the shape can't take it
        // past those boxes.
        float best = 1e9f;
        for (char c : digits) {
            const Glyph* glyph = font.Find(static_cast<char32_t>(c));
            if (!glyph) break;
            const math::Vec2 lo = pen + glyph->offset * scale;
            const math::Vec2 size = glyph->size * scale;
            const math::Vec2 t = (p - lo) / size;
            // A glyph with an empty box gives infinity or NaN for t, fails this test and just
            // moves the pen.
            if (t.x >= 0.0f && t.y >= 0.0f && t.x <= 1.0f && t.y <= 1.0f) {
                // Bilinear sample of the glyph's distance texels.
                const math::Vec2 uv = glm::mix(glyph->uvMin, glyph->uvMax, t);
                const math::Vec2 texel = uv * math::Vec2(texture->width(), texture->height()) - 0.5f;
                // Stops one short of the last column so that x0 + 1 exists; clamping f then
                // repeats the border rather than running beyond it.
                const int x0 = std::clamp(static_cast<int>(std::floor(texel.x)), 0, texture->width() - 2);
                const int y0 = std::clamp(static_cast<int>(std::floor(texel.y)), 0, texture->height() - 2);
                const math::Vec2 f = glm::clamp(texel - math::Vec2(x0, y0), 0.0f, 1.0f);
                auto alpha = [&](int x, int y) {
                    return texture->rgba()[static_cast<size_t>((y * texture->width() + x) * 4 + 3)] / 255.0f;
                };
                const float a = glm::mix(glm::mix(alpha(x0, y0), alpha(x0 + 1, y0), f.x),
                                         glm::mix(alpha(x0, y0 + 1), alpha(x0 + 1, y0 + 1), f.x), f.y);
                // Alpha 0.5 is the outline and higher is inside. A glyph's distance can't exceed
                // spread() * scale: alpha 0 gives just that, and 0.75 gives minus half of it.
                best = std::min(best, (0.5f - a) * 2.0f * font.spread() * scale);
            }
            pen.x += glyph->advance * scale;
        }
        return best;
    };
}

void PaintCoin(Cell& cell, int level, const FontAtlas& font) {
    // One colour per level, the same as the coins on the board (the game's
    // templates.json levelColours).
    static constexpr std::array<std::uint32_t, SpriteAtlas::kCoinLevels> kLevelColors = {
        0xCC7838, 0xA8B8CC, 0xFFCC1F, 0x29B254, 0x2466EB, 0x8C3DD1, 0xD61A2E, 0x29D6DB,
        0xFF8F00, 0xFF85CC, 0xB2ED38, 0x292E8C, 0xF7F5EB, 0x26262E, 0x85143D, 0x0A664C};
    const std::uint32_t rgb = kLevelColors[static_cast<size_t>(level - 1)];
    const math::Vec4 base{static_cast<float>((rgb >> 16) & 0xff) / 255.0f, static_cast<float>((rgb >> 8) & 0xff) / 255.0f,
                          static_cast<float>(rgb & 0xff) / 255.0f, 1.0f};
    const math::Vec4 dark{math::Vec3(base) * 0.62f, 1.0f};
    const math::Vec4 light{glm::mix(math::Vec3(base), math::Vec3(1.0f), 0.35f), 1.0f};
    cell.Fill([](math::Vec2 p) { return Circle(p, {0.0f, -4.0f}, 58.0f); }, {0.05f, 0.05f, 0.2f, 0.3f});
    cell.Fill([](math::Vec2 p) { return Circle(p, {0, 0}, 58.0f); }, dark);
    // Raised by 2 within the darker disc of radius 58, the face leaves 3 pixels of rim at the top
    // and 7 at the bottom, which makes the coin look thick.
    cell.Fill([](math::Vec2 p) { return Circle(p, {0, 2.0f}, 53.0f); },
              [&](math::Vec2 p) { return glm::mix(base, light, std::clamp(p.y / 90.0f + 0.5f, 0.0f, 1.0f)); });
    cell.Fill([](math::Vec2 p) { return std::abs(Circle(p, {0, 2.0f}, 43.0f)) - 2.0f; },
              math::Vec4(math::Vec3(dark), 0.55f));
    // A glint along the upper left of the rim.
    cell.Fill([](math::Vec2 p) { return Arc(math::Vec2(p.y - p.x, -p.x - p.y) * 0.7071f, {0.0f, 0.0f}, 48.0f, 2.5f, 0.45f); },
              math::Vec4(1.0f, 1.0f, 1.0f, 0.6f));
    if (!font.IsLoaded()) return;
    const Shape number = Digits(font, std::to_string(level), level < 10 ? 60.0f : 50.0f);
    // The number in the ink that stands out from the colour, ringed in the other.
    const math::Vec3 ink = math::ReadableInk(math::Vec3(base));
    const math::Vec4 ring = ink == math::kLightInk ? math::Vec4(math::Vec3(dark) * 0.7f, 1.0f) : math::Vec4(math::Vec3(light), 1.0f);
    cell.Fill([&](math::Vec2 p) { return number(p + math::Vec2(0.0f, 3.0f)) - 4.5f; }, math::Vec4(math::Vec3(ring), 0.9f));
    cell.Fill([&](math::Vec2 p) { return number(p) - 4.0f; }, ring);
    cell.Fill(number, math::Vec4(ink, 1.0f));
}

Shape Hand() {
    return [](math::Vec2 p) {
        const float finger = Segment(p, {-8.0f, -2.0f}, {-8.0f, 44.0f}, 10.0f);
        const float palm = Box(p, {4.0f, -24.0f}, {25.0f, 24.0f}, 12.0f);
        const float knuckles = std::min(std::min(Segment(p, {8.0f, -6.0f}, {8.0f, 4.0f}, 9.0f),
                                                 Segment(p, {22.0f, -8.0f}, {22.0f, 0.0f}, 8.5f)),
                                        Segment(p, {30.0f, -14.0f}, {30.0f, -6.0f}, 7.5f));
        const float thumb = Segment(p, {-18.0f, -24.0f}, {-34.0f, -2.0f}, 9.0f);
        // Merged into one distance, so PaintHand can grow the whole hand for its outline without
        // lines showing between the fingers.
        return std::min(std::min(finger, palm), std::min(knuckles, thumb));
    };
}

void PaintHand(Cell& cell) {
    const Shape hand = Hand();
    cell.Fill([&](math::Vec2 p) { return hand(p + math::Vec2(0.0f, 4.0f)) - 4.0f; }, {0.05f, 0.05f, 0.2f, 0.3f});
    cell.Fill([&](math::Vec2 p) { return hand(p) - 4.0f; }, {0.16f, 0.16f, 0.3f, 1.0f});
    cell.Fill(hand, [](math::Vec2 p) { return glm::mix(math::Vec4(0.88f, 0.9f, 0.98f, 1.0f), math::Vec4(1.0f),
                                                       std::clamp(p.y / 80.0f + 0.5f, 0.0f, 1.0f)); });
}

float Gear(math::Vec2 p) {
    const float angle = std::atan2(p.y, p.x);
    // Eight waves per turn; multiplying by 2.5 and clamping flattens them into teeth, between
    // radius 34 and 50.
    const float teeth = std::clamp(std::cos(angle * 8.0f) * 2.5f, -1.0f, 1.0f);
    const float outer = glm::length(p) - (42.0f + 8.0f * teeth);
    // The radius varies with the angle, so the raw value climbs too fast on the sides of the
    // teeth; 0.8 tempers it. The second term cuts the hole.
    return std::max(outer * 0.8f, -Circle(p, {0, 0}, 16.0f));
}

float Speaker(math::Vec2 p) {
    const float body = Box(p, {-30.0f, 0.0f}, {10.0f, 13.0f}, 3.0f);
    const float cone = Convex(p, {{-24.0f, -13.0f}, {-2.0f, -32.0f}, {-2.0f, 32.0f}, {-24.0f, 13.0f}});
    return std::min(body, cone);
}

float Phone(math::Vec2 p) {
    const float outline = std::abs(Box(p, {0, 0}, {19.0f, 34.0f}, 7.0f)) - 4.0f;
    return std::min(outline, Segment(p, {-5.0f, -25.0f}, {5.0f, -25.0f}, 2.5f));
}

float Buzz(math::Vec2 p) {
    float d = 1e9f;
    for (float side : {-1.0f, 1.0f}) {
        // Mirrors one zigzag to both sides. Its stroke begins at 32 - 3 = 29, clear of the phone's
        // outer edge at 19 + 4 = 23.
        const float x = side * 32.0f;
        d = std::min(d, Segment(p, {x, -18.0f}, {x + side * 7.0f, -6.0f}, 3.0f));
        d = std::min(d, Segment(p, {x + side * 7.0f, -6.0f}, {x, 6.0f}, 3.0f));
        d = std::min(d, Segment(p, {x, 6.0f}, {x + side * 7.0f, 18.0f}, 3.0f));
    }
    return d;
}

// A stroke 10 pixels wide; WithSlash clears 5 more on either side of it, 20 across in all.
float Slash(math::Vec2 p) { return Segment(p, {-40.0f, -40.0f}, {40.0f, 40.0f}, 5.0f); }

// Cuts a gap around the slash, so it reads over the icon below.
float WithSlash(float icon, math::Vec2 p) { return std::min(std::max(icon, -(Slash(p) - 5.0f)), Slash(p)); }

void PaintChest(Cell& cell) {
    const math::Vec4 outline{0.28f, 0.13f, 0.06f, 1.0f};
    const math::Vec4 wood{0.72f, 0.42f, 0.2f, 1.0f};
    const math::Vec4 lid{0.82f, 0.5f, 0.24f, 1.0f};
    const math::Vec4 gold{1.0f, 0.8f, 0.25f, 1.0f};
    const auto body = [](math::Vec2 p) { return Box(p, {0.0f, -18.0f}, {46.0f, 26.0f}, 6.0f); };
    const auto top = [](math::Vec2 p) { return Box(p, {0.0f, 16.0f}, {48.0f, 17.0f}, 14.0f); };
    cell.Fill([&](math::Vec2 p) { return std::min(body(p + math::Vec2(0, 4)), top(p + math::Vec2(0, 4))) - 4.0f; },
              {0.05f, 0.05f, 0.2f, 0.3f});
    cell.Fill([&](math::Vec2 p) { return std::min(body(p), top(p)) - 4.0f; }, outline);
    cell.Fill(body, wood);
    // The lid reaches down to y -1 and the body up to 8, so painting the lid second hides the
    // overlap.
    cell.Fill(top, lid);
    for (float x : {-30.0f, 30.0f}) {
        cell.Fill([x](math::Vec2 p) { return Box(p, {x, -2.0f}, {6.0f, 44.0f}, 1.5f); }, gold);
    }
    cell.Fill([](math::Vec2 p) { return Box(p, {0.0f, -1.0f}, {10.0f, 12.0f}, 3.0f) - 3.0f; }, outline);
    cell.Fill([](math::Vec2 p) { return Box(p, {0.0f, -1.0f}, {10.0f, 12.0f}, 3.0f); }, gold);
    cell.Fill([](math::Vec2 p) { return Segment(p, {0.0f, -4.0f}, {0.0f, 2.0f}, 2.5f); }, outline);
}

// Twelve soft light rays from the centre, fading outwards (white: tint them).
void PaintRays(Cell& cell) {
    cell.Fill([](math::Vec2 p) { return glm::length(p) - 63.0f; },
              [](math::Vec2 p) {
                  const float angle = std::atan2(p.y, p.x);
                  // Full strength where the cosine is above about 0.81, nothing below about 0.19,
                  // soft in between.
                  const float ray = std::clamp(std::cos(angle * 12.0f) * 1.6f - 0.3f, 0.0f, 1.0f);
                  const float fade = 1.0f - std::clamp(glm::length(p) / 63.0f, 0.0f, 1.0f);
                  // The squared fade makes the rays die away faster than the glow between them.
                  // Halfway out a ray has alpha 0.225 + 0.125 = 0.35. At the centre it comes to
                  // 1.15, which the constructor clamps.
                  return math::Vec4(1.0f, 1.0f, 1.0f, ray * fade * fade * 0.9f + fade * 0.25f);
              });
}

// A green banknote with a light oval and a "$", clearly no coin.
void PaintBanknote(Cell& cell) {
    const math::Vec4 edge{0.08f, 0.33f, 0.16f, 1.0f};
    const math::Vec4 paper{0.36f, 0.78f, 0.42f, 1.0f};
    const math::Vec4 light{0.78f, 0.95f, 0.74f, 1.0f};
    const auto note = [](math::Vec2 p) { return Box(p, {0.0f, 0.0f}, {56.0f, 32.0f}, 6.0f); };
    cell.Fill([&](math::Vec2 p) { return note(p + math::Vec2(0.0f, 5.0f)) - 2.0f; }, {0.05f, 0.05f, 0.2f, 0.3f});
    cell.Fill([&](math::Vec2 p) { return note(p) - 3.0f; }, edge);
    cell.Fill(note, [&](math::Vec2 p) { return glm::mix(paper, light, std::clamp(p.y / 120.0f + 0.3f, 0.0f, 1.0f)); });
    cell.Fill([&](math::Vec2 p) { return std::abs(Box(p, {0.0f, 0.0f}, {47.0f, 23.0f}, 3.0f)) - 1.5f; }, edge);
    // Squeezing x by 0.8 before measuring stretches the circle into an oval, reaching 19 up and
    // 23.75 sideways from the centre.
    cell.Fill([](math::Vec2 p) { return glm::length(p * math::Vec2(0.8f, 1.0f)) - 19.0f; }, light);
    for (float x : {-36.0f, 36.0f}) cell.Fill([x](math::Vec2 p) { return Circle(p, {x, 0.0f}, 6.0f); }, edge);
    // The "$": an S of two arcs with a bar through it.
    const auto dollar = [](math::Vec2 p) {
        // Flipping x leaves the gap on the right; the lower arc has it on the left. With centres
        // at y 6 and -6 and radius 7, the strokes meet in the middle.
        const float upper = Arc(math::Vec2(-p.x, p.y - 6.0f), {0.0f, 0.0f}, 7.0f, 2.6f, 2.3f);
        const float lower = Arc(math::Vec2(p.x, 6.0f + p.y), {0.0f, 0.0f}, 7.0f, 2.6f, 2.3f);
        return std::min(std::min(upper, lower), Segment(p, {0.0f, -17.0f}, {0.0f, 17.0f}, 2.2f));
    };
    cell.Fill(dollar, edge);
}

float Arrow(math::Vec2 p) {
    const float shaft = Box(p, {0.0f, -18.0f}, {12.0f, 30.0f}, 3.0f);
    const float head = Convex(p, {{-34.0f, 6.0f}, {34.0f, 6.0f}, {0.0f, 50.0f}});
    return std::min(shaft, head);
}

}  // namespace

SpriteAtlas::SpriteAtlas(const FontAtlas& font) {
    const int width = kColumns * kCellPixels;
    const int height = kRows * kCellPixels;
    std::vector<std::uint8_t> rgba(static_cast<size_t>(width * height * 4), 0);
    int next = 0;
    auto add = [&](const std::string& name, const std::function<void(Cell&)>& paint) {
        Cell cell;
        paint(cell);
        // Places fill row by row: the tenth sprite, next = 9, lands in column 1 of row 1.
        const int column = next % kColumns;
        const int row = next / kColumns;
        ++next;
        for (int y = 0; y < kCellPixels; ++y) {
            for (int x = 0; x < kCellPixels; ++x) {
                const math::Vec4 c = cell.At(x, y);
                const size_t at = static_cast<size_t>(((row * kCellPixels + y) * width + column * kCellPixels + x) * 4);
                // Adding 0.5 rounds to the nearest byte rather than down: 0.5 becomes 128.
                for (int i = 0; i < 4; ++i) rgba[at + static_cast<size_t>(i)] = static_cast<std::uint8_t>(std::clamp(c[i], 0.0f, 1.0f) * 255.0f + 0.5f);
            }
        }
        // Half a texel in, so filtering never reaches the neighbouring cell.
        const math::Vec2 inset{0.5f / width, 0.5f / height};
        _regions[name] = {math::Vec2(static_cast<float>(column * kCellPixels) / width, static_cast<float>(row * kCellPixels) / height) + inset,
                          math::Vec2(static_cast<float>((column + 1) * kCellPixels) / width,
                                     static_cast<float>((row + 1) * kCellPixels) / height) - inset};
    };
    for (int level = 1; level <= kCoinLevels; ++level) {
        add("Coin" + std::to_string(level), [&](Cell& cell) { PaintCoin(cell, level, font); });
    }
    add("Hand", PaintHand);
    add("Gear", [](Cell& cell) { cell.Icon(Gear); });
    add("SoundOn", [](Cell& cell) {
        cell.Icon([](math::Vec2 p) {
            return std::min(Speaker(p), std::min(Arc(p, {0.0f, 0.0f}, 16.0f, 3.5f, 0.85f), Arc(p, {0.0f, 0.0f}, 30.0f, 3.5f, 0.85f)));
        });
    });
    add("SoundOff", [](Cell& cell) {
        cell.Icon([](math::Vec2 p) {
            const float cross = std::min(Segment(p, {12.0f, -14.0f}, {38.0f, 14.0f}, 4.0f), Segment(p, {12.0f, 14.0f}, {38.0f, -14.0f}, 4.0f));
            return std::min(Speaker(p), cross);
        });
    });
    add("VibrationOn", [](Cell& cell) { cell.Icon([](math::Vec2 p) { return std::min(Phone(p), Buzz(p)); }); });
    add("VibrationOff", [](Cell& cell) { cell.Icon([](math::Vec2 p) { return WithSlash(std::min(Phone(p), Buzz(p)), p); }); });
    add("Chest", PaintChest);
    add("Arrow", [](Cell& cell) { cell.Icon(Arrow); });
    add("Rays", PaintRays);
    add("Banknote", PaintBanknote);
    add("Circle", [](Cell& cell) { cell.Fill([](math::Vec2 p) { return Circle(p, {0, 0}, 62.0f); }, math::Vec4(1.0f)); });
    _texture = std::make_shared<const Texture>(width, height, std::move(rgba));
}

const SpriteRegion* SpriteAtlas::Find(std::string_view name) const {
    const auto it = _regions.find(std::string(name));
    // An unknown name gives null; otherwise the pointer leads into the atlas's own table and must
    // not outlive it.
    return it == _regions.end() ? nullptr : &it->second;
}
