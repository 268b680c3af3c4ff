/*
 * Loads the shipped coin templates and checks their level colours, measuring the difference
 * between two colours as a distance in Lab space, then pins the contrast and ink helpers at known
 * colours.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "platform/data/DataFolder.h"
#include "platform/math/Colour.h"
#include "scenes/TemplateData.h"
#include "tests/scenes/GameSession.h"

namespace {

// CIE L*a*b* of an sRGB colour, D65 white.
math::Vec3 Lab(math::Vec3 srgb) {
    // The matrix below holds only for linear light, so the sRGB curve is undone first; near black
    // that curve is a straight line.
    auto linear = [](float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); };
    const math::Vec3 l{linear(srgb.r), linear(srgb.g), linear(srgb.b)};
    // Each row is divided by the white point, so white gives about (1, 1, 1) and ends as L 100, a
    // and b 0.
    const math::Vec3 xyz{(0.4124f * l.r + 0.3576f * l.g + 0.1805f * l.b) / 0.95047f,
                         0.2126f * l.r + 0.7152f * l.g + 0.0722f * l.b,
                         (0.0193f * l.r + 0.1192f * l.g + 0.9505f * l.b) / 1.08883f};
    // The straight piece meets the cube root at 0.008856, where both give about 0.207.
    auto f = [](float t) { return t > 0.008856f ? std::cbrt(t) : t / 0.128418f + 4.0f / 29.0f; };
    return {116.0f * f(xyz.y) - 16.0f, 500.0f * (f(xyz.x) - f(xyz.y)), 200.0f * (f(xyz.y) - f(xyz.z))};
}

}  // namespace

// Levels side by side in a slot must be told apart by colour alone, and
// each coin's number must stand out from its face.
TEST(CoinLooks, TheSixteenLevelColoursAreFarApartAndEachNumberContrastsWithItsFace) {
    auto templates = DataFolder(ShippedDataFolder()).Load<TemplateLibraryData>("templates.json");
    ASSERT_TRUE(templates) << templates.error().Text();
    const std::vector<ColourData>& colours = templates.value().coin.levelColours;
    ASSERT_EQ(colours.size(), 16u);
    for (std::size_t i = 0; i < colours.size(); ++i) {
        const math::Vec3 face(colours[i].vec());
        EXPECT_GE(math::ContrastRatio(face, math::ReadableInk(face)), 4.5f) << "level " << i + 1;
        // Distance is symmetric, so starting after i tests each pair once: 120 pairs for 16
        // levels.
        for (std::size_t j = i + 1; j < colours.size(); ++j) {
            const float deltaE = glm::distance(Lab(face), Lab(math::Vec3(colours[j].vec())));
            EXPECT_GT(deltaE, 20.0f) << "levels " << i + 1 << " and " << j + 1;
        }
    }
}

TEST(CoinLooks, ContrastRatioRunsFromOneForTheSameColourToTwentyOneForBlackOnWhite) {
    EXPECT_FLOAT_EQ(math::ContrastRatio(math::Vec3(0.3f), math::Vec3(0.3f)), 1.0f);
    // By the WCAG formula, (1 + 0.05) / (0 + 0.05) = 21.
    EXPECT_NEAR(math::ContrastRatio(math::Vec3(0.0f), math::Vec3(1.0f)), 21.0f, 1e-3f);
    EXPECT_EQ(math::ReadableInk({1.0f, 0.8f, 0.12f}), math::kDarkInk) << "gold";
    EXPECT_EQ(math::ReadableInk({0.16f, 0.18f, 0.55f}), math::kLightInk) << "navy";
}
