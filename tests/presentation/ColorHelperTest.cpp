/*
 * Checks the colour helper's conversions and edits against tables of worked values, with hue,
 * saturation and value held as fractions and hue counted in full turns. Edits convert to HSV,
 * change a component and convert back, so wrapping hue and unclamped results are checked on the
 * final RGB. The last test covers the stepped gradient, both by direct lookup and by random draws
 * from it.
 */
#include <array>
#include <map>

#include <gtest/gtest.h>

#include "platform/services/Random.h"
#include "presentation/ColorHelper.h"

namespace {

void ExpectColor(math::Vec4 actual, math::Vec4 expected, const char* what) {
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-5f) << what << ", channel " << i;
}

}  // namespace

TEST(ColorHelper, NormalizedIsTheFractionalPart) {
    // The fraction is measured from the next lower whole number, so -0.25 gives 0.75. The value
    // 3e9 is beyond a 32-bit int, so a detour through one would not do.
    const std::pair<float, float> cases[] = {
        {1.25f, 0.25f}, {-0.25f, 0.75f}, {-1.25f, 0.75f}, {1.0f, 0.0f}, {0.0f, 0.0f}, {0.5f, 0.5f}, {3e9f, 0.0f},
    };
    for (const auto& [value, expected] : cases) EXPECT_FLOAT_EQ(ColorHelper::Normalized(value), expected) << value;
}

TEST(ColorHelper, HSVOfPrimaryAndMixedColours) {
    // Hue is the angle over 360 degrees: orange at 30 degrees is 1/12. Grey and black have no hue
    // of their own and report 0, with saturation 0 as well.
    const std::pair<math::Vec4, math::Vec3> cases[] = {
        {{1, 0, 0, 1}, {0, 1, 1}},           {{0, 1, 0, 1}, {1.0f / 3, 1, 1}},
        {{0, 0, 1, 1}, {2.0f / 3, 1, 1}},    {{1, 0, 1, 1}, {5.0f / 6, 1, 1}},
        {{1, 0.5f, 0, 1}, {1.0f / 12, 1, 1}}, {{0.5f, 0.5f, 0.5f, 1}, {0, 0, 0.5f}},
        {{0, 0, 0, 1}, {0, 0, 0}},
    };
    for (const auto& [color, hsv] : cases) {
        const math::Vec3 actual = ColorHelper::HSV(color);
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(actual[i], hsv[i], 1e-5f) << "component " << i;
    }
}

TEST(ColorHelper, OperationsGoThroughHSVUnclampedAndReturnAlphaOne) {
    const math::Vec4 halfRed{1, 0, 0, 0.5f};
    const math::Vec4 grey{0.5f, 0.5f, 0.5f, 0.25f};
    struct Case {
        const char* what;
        math::Vec4 actual;
        math::Vec4 expected;
    };
    // Blue's hue 2/3 plus 1/2 is 7/6, which wraps to 1/6, yellow. Saturation 2 at value 1 gives
    // the low channels 1 * (1 - 2) = -1. Grey counts as hue 0, so added saturation lowers green
    // and blue and leaves red.
    const Case cases[] = {
        {"add a third of hue to red", ColorHelper::ColorByAddingHue(halfRed, 1.0f / 3), {0, 1, 0, 1}},
        {"hue wraps round", ColorHelper::ColorByAddingHue({0, 0, 1, 1}, 0.5f), {1, 1, 0, 1}},
        {"hue goes back", ColorHelper::ColorByAddingHue(halfRed, -1.0f / 3), {0, 0, 1, 1}},
        {"value past 1", ColorHelper::ColorByAddingValue(grey, 1.0f), {1.5f, 1.5f, 1.5f, 1}},
        {"saturation added to grey", ColorHelper::ColorByAddingSaturation(grey, 0.5f), {0.5f, 0.25f, 0.25f, 1}},
        {"saturation past 1", ColorHelper::ColorByAddingSaturation(halfRed, 1.0f), {1, -1, -1, 1}},
        {"saturation set", ColorHelper::ColorWithSaturation(halfRed, 0.0f), {1, 1, 1, 1}},
        {"value set", ColorHelper::ColorWithValue(halfRed, 0.5f), {0.5f, 0, 0, 1}},
        {"hue and value set", ColorHelper::ColorByOverriding(halfRed, 2.0f / 3, 0.5f), {0, 0, 0.5f, 1}},
        {"alpha alone keeps the rest", ColorHelper::ColorWithAlpha({0.2f, 3.0f, 0.4f, 1}, 0.1f), {0.2f, 3.0f, 0.4f, 0.1f}},
    };
    for (const Case& c : cases) ExpectColor(c.actual, c.expected, c.what);
}

TEST(ColorHelper, GradientColorGivesEachColourAnEqualStep) {
    const std::array<math::Vec4, 3> colors{math::Vec4{1, 0, 0, 1}, math::Vec4{0, 1, 0, 1}, math::Vec4{0, 0, 1, 1}};
    const RandomGradientColor gradient = ColorHelper::GradientColor(colors);
    ASSERT_EQ(gradient.keys.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        // A key's time is the end of its step: 1/3, 2/3 and 1. Looking up 0.5 therefore gives the
        // second colour unmixed.
        EXPECT_FLOAT_EQ(gradient.keys[i].time, (i + 1) / 3.0f);
        EXPECT_EQ(gradient.keys[i].color, colors[i]);
    }
    EXPECT_EQ(gradient.Evaluate(0.0f), colors[0]);
    EXPECT_EQ(gradient.Evaluate(0.5f), colors[1]);
    EXPECT_EQ(gradient.Evaluate(1.0f), colors[2]);

    Random random;
    // A fixed seed makes the counts repeatable, so the margin of 100 around the expected 1000
    // cannot fail now and then.
    random.Seed(7);
    std::map<int, int> counts;
    for (int i = 0; i < 3000; ++i) {
        const math::Vec4 drawn = gradient.Draw(random);
        for (int c = 0; c < 3; ++c) counts[c] += drawn == colors[c] ? 1 : 0;
    }
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(counts[c], 1000, 100) << "colour " << c;
}
