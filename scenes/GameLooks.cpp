#include "scenes/GameLooks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>
#include <utility>

#include "board/Coin.h"
#include "platform/math/Colour.h"
#include "platform/render/ProceduralMeshes.h"
#include "platform/render/ProceduralTextures.h"
#include "scenes/TemplateData.h"

namespace {

constexpr int kCoinTexturePixels = 128;
// Where a coin's rim samples its texture: outside the face's circle.
constexpr math::Vec2 kRimUv{0.5f, 0.98f};

Material Surface(math::Vec4 colour, float gloss, float glow = 0.0f) {
    Material m;
    m.color = colour;
    m.gloss = gloss;
    m.emissive = math::Vec3(colour) * glow;
    return m;
}

float Smooth(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// The cylinder turned so its axis runs along z, its rim mapped to one texel
// of the face texture's border so the faces alone carry the picture.
MeshPtr CoinMesh(const CoinTemplateData& coin) {
    MeshPtr upright = meshes::Cylinder(coin.thickness / coin.faceDiameter, 0.25f * coin.thickness / coin.faceDiameter, 32);
    std::vector<MeshVertex> vertices = upright->vertices();
    for (MeshVertex& v : vertices) {
        if (std::abs(v.normal.y) < 0.7f) v.uv = kRimUv;
        // Seen from its own side, the lower cap's picture would read mirrored;
        // flipped top to bottom, its number stands as the other face's does
        // when the coin is turned over about its x axis (as it leans back).
        if (v.normal.y < -0.7f) v.uv.y = 1.0f - v.uv.y;
        v.position = {v.position.x, -v.position.z, v.position.y};
        v.normal = {v.normal.x, -v.normal.z, v.normal.y};
    }
    return std::make_shared<const Mesh>(MeshShape::Cylinder, std::move(vertices), upright->indices());
}

// Distance from `p` to the segment a-b, less its half-width `r`: a capsule.
float Capsule(math::Vec2 p, math::Vec2 a, math::Vec2 b, float r) {
    const math::Vec2 ab = b - a;
    const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(p - (a + ab * t)) - r;
}

// Distance from `p` to a number drawn in rounded seven-segment strokes,
// centred at the origin, each digit `height` tall: negative inside a
// stroke. Points well clear of the number's box get a distance of `beyond`
// without the strokes being measured (the faces are painted at every start).
float NumberDistance(const std::string& digits, float height, math::Vec2 p, float beyond) {
    // Segments a to g as bits 0 to 6: top, top right, bottom right, bottom, bottom left, top left, middle.
    static constexpr unsigned kDigits[] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
    const float h = height * 0.5f;
    const float w = height * 0.28f;
    const float stroke = height * 0.075f;
    const float advance = w * 2.0f + stroke * 3.5f;
    const float halfWidth = static_cast<float>(digits.size() - 1) * 0.5f * advance + w;
    if (std::abs(p.x) > halfWidth + stroke + beyond || std::abs(p.y) > h + stroke + beyond) return beyond;
    float best = 1e9f;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        const float x = (static_cast<float>(i) - static_cast<float>(digits.size() - 1) * 0.5f) * advance;
        const math::Vec2 q = p - math::Vec2(x, 0.0f);
        const unsigned on = kDigits[digits[i] - '0'];
        const math::Vec2 tl{-w, h}, tr{w, h}, ml{-w, 0.0f}, mr{w, 0.0f}, bl{-w, -h}, br{w, -h};
        const math::Vec2 ends[7][2] = {{tl, tr}, {tr, mr}, {mr, br}, {bl, br}, {ml, bl}, {tl, ml}, {ml, mr}};
        for (int segment = 0; segment < 7; ++segment)
            if (on & (1u << segment)) best = std::min(best, Capsule(q, ends[segment][0], ends[segment][1], stroke));
    }
    return best;
}

// Coverage (0..1) of strokes at `distance` (NumberDistance), widened by `widen` on each side.
float StrokeCoverage(float distance, float widen = 0.0f) { return 1.0f - Smooth(-0.02f, 0.02f, distance - widen); }

// A coin face: a dark rim ring, a raised field in the level's colour lit
// from the top left, an inner ring and the level's number in the ink that
// stands out from the colour, ringed in the other ink.
TexturePtr CoinFace(math::Vec4 base, int level) {
    const math::Vec3 colour(base);
    const math::Vec3 dark = colour * 0.55f;
    const math::Vec3 light = glm::mix(colour, math::Vec3(1.0f), 0.45f);
    const math::Vec3 ink = math::ReadableInk(colour);
    const math::Vec3 outline = ink == math::kLightInk ? dark * 0.6f : glm::mix(colour, math::Vec3(1.0f), 0.7f);
    const std::string number = std::to_string(level);
    const float height = level < 10 ? 0.9f : 0.66f;
    return Texture::Paint(kCoinTexturePixels, kCoinTexturePixels, [=](math::Vec2 uv) {
        const math::Vec2 p = (uv - 0.5f) * 2.0f;  // -1..1 across the face
        const float r = glm::length(p);
        const float lit = std::clamp(0.5f + 0.5f * (p.y - p.x) * 0.7f, 0.0f, 1.0f);
        math::Vec3 c = glm::mix(dark, colour * 0.85f, Smooth(0.8f, 0.9f, r) * (1.0f - Smooth(0.9f, 0.97f, r)));
        if (r < 0.84f) c = glm::mix(colour, light, lit * 0.6f);
        const float ring = 1.0f - Smooth(0.015f, 0.04f, std::abs(r - 0.72f));
        c = glm::mix(c, dark, ring * 0.7f);
        const float widen = height * 0.07f;
        const float distance = NumberDistance(number, height, p, widen + 0.02f);
        c = glm::mix(c, outline, StrokeCoverage(distance, widen));
        c = glm::mix(c, ink, StrokeCoverage(distance));
        return math::Vec4(c, 1.0f);
    });
}

// A coin face of each colour and level is painted once per process: every
// scene built from the data (each test's, each run of the sim) shares it.
TexturePtr PaintedCoinFace(math::Vec4 base, int level) {
    static std::map<std::pair<std::array<float, 4>, int>, TexturePtr> painted;
    TexturePtr& face = painted[{{base.r, base.g, base.b, base.a}, level}];
    if (face == nullptr) face = CoinFace(base, level);
    return face;
}

// Warm wood: rings about the centre broken up by a wavy grain.
TexturePtr Wood() {
    return Texture::Paint(256, 256, [](math::Vec2 uv) {
        const math::Vec2 p = (uv - 0.5f) * 2.0f;
        const float r = glm::length(p);
        const float wave = 0.04f * std::sin(p.x * 9.0f + std::sin(p.y * 5.0f) * 2.0f);
        const float rings = 0.5f + 0.5f * std::sin((r + wave) * 70.0f);
        const float grain = 0.5f + 0.5f * std::sin(p.x * 180.0f + std::sin(p.y * 23.0f) * 6.0f);
        const math::Vec3 light{0.86f, 0.6f, 0.36f};
        const math::Vec3 deep{0.62f, 0.38f, 0.2f};
        math::Vec3 c = glm::mix(light, deep, rings * 0.55f + grain * 0.12f);
        c *= 1.0f - 0.18f * Smooth(0.9f, 1.0f, r);  // a darker edge band
        return math::Vec4(c, 1.0f);
    });
}

// Felt: a fine weave of light and dark specks on one colour.
TexturePtr Felt() {
    return Texture::Paint(128, 128, [](math::Vec2 uv) {
        const float n = std::sin(uv.x * 811.0f) * std::sin(uv.y * 937.0f) + std::sin((uv.x + uv.y) * 1301.0f);
        const float v = 1.0f + 0.05f * n;
        return math::Vec4(v, v, v, 1.0f);
    });
}

}  // namespace

TexturePtr GameLooks::PaintMoneyFace(int pixels) {
    return Texture::Paint(pixels, pixels, [](math::Vec2 uv) {
        const math::Vec2 p = (uv - 0.5f) * 2.0f;
        const float r = glm::length(p);
        math::Vec3 c = r < 0.84f ? math::Vec3(0.2f, 0.78f, 0.36f) : math::Vec3(0.1f, 0.45f, 0.2f);
        const float bar = 1.0f - Smooth(-0.02f, 0.02f, Capsule(p, {0.0f, -0.55f}, {0.0f, 0.55f}, 0.05f));
        c = glm::mix(c, math::Vec3(0.9f, 1.0f, 0.85f), std::max(StrokeCoverage(NumberDistance("5", 0.8f, p, 0.02f)), bar));
        return math::Vec4(c, 1.0f);
    });
}

GameLooks::GameLooks(const TemplateLibraryData& templates)
    : coin(CoinMesh(templates.coin)),
      board(meshes::Cylinder(1.0f, 0.02f, 72)),
      hub(meshes::Cylinder(1.0f, 0.15f, 32)),
      disc(meshes::Disc(32)),
      rimRing(meshes::Torus(0.02f, 96, 8)),
      fieldRing(meshes::Torus(0.08f, 32, 8)),
      box(meshes::Box()),
      sphere(meshes::Sphere()),
      quad(meshes::Quad()),
      sparkle(textures::Sparkle()) {
    // A shorter colour list comes round again, but every face shows its own
    // level's number.
    const std::vector<ColourData>& colours = templates.coin.levelColours;
    for (int level = 1; level <= Coin::kHighestLevel && !colours.empty(); ++level) {
        // Leaning faces turn up to the sun: a little under full white and a
        // soft highlight keep one in full light from washing out to cream.
        Material m = Surface(math::Vec4(0.8f, 0.8f, 0.8f, 1.0f), 0.2f);
        m.texture = PaintedCoinFace(colours[static_cast<std::size_t>(level - 1) % colours.size()].vec(), level);
        coinLevels.push_back(std::move(m));
    }
    boardWood = Surface(math::Vec4(1.0f), 0.3f);
    // The same pictures whatever the data: painted once per process.
    static const TexturePtr wood = Wood();
    static const TexturePtr felt = Felt();
    static const TexturePtr moneyFace = PaintMoneyFace(kCoinTexturePixels);
    boardWood.texture = wood;
    groove = Surface(HexColor(0x3B2416), 0.05f);
    brass = Surface(HexColor(0xE9B949), 0.9f, 0.05f);
    table = Surface(HexColor(0x1F6E5A), 0.02f);
    table.texture = felt;
    table.textureTiling = {8.0f, 8.0f};
    obstacle = Surface(HexColor(0xE8423F), 0.9f, 0.08f);
    fieldBase = Surface(HexColor(0x7A8C86), 0.35f);
    fieldGlow = Surface(HexColor(0x5CFF8A), 0.4f, 0.65f);
    fieldCoin = Surface(math::Vec4(1.0f), 0.8f, 0.15f);
    fieldCoin.texture = moneyFace;
    fieldHalo = Surface(HexColor(0xB8FFC8, 0.85f), 0.0f, 1.0f);
    fieldHalo.texture = sparkle;
    launcherRail = Surface(HexColor(0x8A5A34), 0.3f);
    launcherRail.texture = boardWood.texture;
    landingMarker = Surface(HexColor(0xFFF3B0, 0.55f), 0.2f, 0.6f);
    mergeGlow = Surface(HexColor(0xFFB81C, 0.85f), 0.0f, 0.7f);
}
