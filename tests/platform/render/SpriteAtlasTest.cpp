/*
 * Reads the sprite atlas back through the regions it returns by name. Both tests build a font
 * atlas first, because the sprite atlas is constructed from it, then turn a region's uvMin into a
 * texel position and index the texture's four-byte texels. One test measures how much of a cell is
 * painted, the other compares the colours of the coin faces.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/SpriteAtlas.h"
#include "platform/services/Log.h"

namespace {

// Share of a sprite's texels that are not transparent.
float Coverage(const SpriteAtlas& atlas, const SpriteRegion& region) {
    const Texture& t = *atlas.texture();
    // uvMin is a fraction of the texture, so multiplying by its width and height gives the cell's
    // first texel.
    const int x0 = static_cast<int>(region.uvMin.x * t.width());
    const int y0 = static_cast<int>(region.uvMin.y * t.height());
    int covered = 0;
    for (int y = 0; y < SpriteAtlas::kCellPixels; ++y) {
        for (int x = 0; x < SpriteAtlas::kCellPixels; ++x) {
            // The fourth byte of a texel is its alpha; a faint edge texel of 128 or less counts as
            // transparent.
            covered += t.rgba()[static_cast<size_t>(((y0 + y) * t.width() + x0 + x) * 4 + 3)] > 128 ? 1 : 0;
        }
    }
    return static_cast<float>(covered) / (SpriteAtlas::kCellPixels * SpriteAtlas::kCellPixels);
}

}  // namespace

TEST(SpriteAtlas, EveryNamedSpriteIsPaintedInItsOwnCell) {
    Log log(false);
    const FontAtlas font(FontAtlas::DefaultFontPath(), log);
    const SpriteAtlas atlas(font);
    std::vector<std::string> names{"Hand", "Gear", "SoundOn", "SoundOff", "VibrationOn", "VibrationOff",
                                   "Chest", "Arrow", "Circle"};
    for (int level = 1; level <= SpriteAtlas::kCoinLevels; ++level) names.push_back("Coin" + std::to_string(level));
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const SpriteRegion* region = atlas.Find(name);
        ASSERT_NE(region, nullptr);
        const float coverage = Coverage(atlas, *region);
        EXPECT_GT(coverage, 0.08f) << "something is drawn";
        EXPECT_LT(coverage, 0.95f) << "with a transparent surround";
    }
    EXPECT_EQ(atlas.Find("Coin0"), nullptr);
    EXPECT_EQ(atlas.Find("coin1"), nullptr) << "names are exact";
}

TEST(SpriteAtlas, EveryCoinLevelHasAColourOfItsOwn) {
    Log log(false);
    const FontAtlas font(FontAtlas::DefaultFontPath(), log);
    const SpriteAtlas atlas(font);
    const Texture& t = *atlas.texture();
    std::vector<math::Vec3> faces;  // a texel of each face, right of the number
    for (int level = 1; level <= SpriteAtlas::kCoinLevels; ++level) {
        const SpriteRegion& region = *atlas.Find("Coin" + std::to_string(level));
        // Sampled 36 texels right of the cell's middle, so that the reading hits the face and not
        // the number painted over it.
        const int x = static_cast<int>(region.uvMin.x * t.width()) + SpriteAtlas::kCellPixels / 2 + 36;
        const int y = static_cast<int>(region.uvMin.y * t.height()) + SpriteAtlas::kCellPixels / 2;
        const std::uint8_t* texel = &t.rgba()[static_cast<size_t>((y * t.width() + x) * 4)];
        faces.emplace_back(texel[0], texel[1], texel[2]);
    }
    // With b below a, each pair is compared once. The distance is taken over byte values: two
    // faces that differ by 20 in two channels are about 28.3 apart and fail.
    for (size_t a = 0; a < faces.size(); ++a)
        for (size_t b = 0; b < a; ++b)
            EXPECT_GT(glm::length(faces[a] - faces[b]), 30.0f) << "Coin" << a + 1 << " looks like Coin" << b + 1;
}
