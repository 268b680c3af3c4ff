#include <gtest/gtest.h>

#include <string>

#include "platform/render/SpriteAtlas.h"
#include "platform/services/Log.h"

namespace {

// Share of a sprite's texels that are not transparent.
float Coverage(const SpriteAtlas& atlas, const SpriteRegion& region) {
    const Texture& t = *atlas.texture();
    const int x0 = static_cast<int>(region.uvMin.x * t.width());
    const int y0 = static_cast<int>(region.uvMin.y * t.height());
    int covered = 0;
    for (int y = 0; y < SpriteAtlas::kCellPixels; ++y) {
        for (int x = 0; x < SpriteAtlas::kCellPixels; ++x) {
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
