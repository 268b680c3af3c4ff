/*
 * Checks text measuring, character lookup and UTF-8 decoding, with two installed fonts and with a
 * path that has no font. Widths are compared with each other rather than with fixed numbers.
 */
#include <gtest/gtest.h>

#include "platform/render/FontAtlas.h"
#include "platform/services/Log.h"

TEST(FontAtlas, BakesTheDefaultFontAndMeasuresTextAtAnySize) {
    Log log(false);
    const FontAtlas font(FontAtlas::DefaultFontPath(), log);
    ASSERT_TRUE(font.IsLoaded()) << "fonts-dejavu-core is installed by scripts/install-deps";
    EXPECT_LT(font.MeasureWidth("iii", 40.0f), font.MeasureWidth("WWW", 40.0f));
    EXPECT_NEAR(font.MeasureWidth("Coin", 80.0f), 2.0f * font.MeasureWidth("Coin", 40.0f), 1e-3f);
    EXPECT_EQ(font.Find(U'×'), font.Find(U'×'));
    // Shows that × was baked: a missing character would give the same result as '?', as the next
    // line does.
    EXPECT_NE(font.Find(U'×'), font.Find(U'?'));
    EXPECT_EQ(font.Find(U'字'), font.Find(U'?')) << "a character that was not baked draws as '?'";
}

TEST(FontAtlas, BakesTheDisplayFace) {
    Log log(false);
    const FontAtlas font(FontAtlas::DisplayFontPath(), log);
    ASSERT_TRUE(font.IsLoaded()) << "fonts-eurofurence is installed by scripts/install-deps";
    EXPECT_GT(font.MeasureWidth("+1.50K", 40.0f), 0.0f);
}

TEST(FontAtlas, AMissingFontIsReportedOnceAndDrawsNothing) {
    Log log(false);
    const FontAtlas font("/nonexistent/font.ttf", log);
    EXPECT_FALSE(font.IsLoaded());
    EXPECT_EQ(font.Find(U'A'), nullptr);
    EXPECT_EQ(font.MeasureWidth("text", 20.0f), 0.0f);
    // One line in all, although the font was asked for a character and a width after failing to
    // load.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.Contains("render: no font at /nonexistent/font.ttf"));
}

TEST(FontAtlas, DecodesUtf8AndTakesABrokenSequenceAsOneReplacement) {
    const std::string text = "a\xC3\x97\xE2\x80\xA6\xC3";  // a × … and a cut-off sequence
    size_t at = 0;
    EXPECT_EQ(FontAtlas::NextCodePoint(text, at), U'a');
    EXPECT_EQ(FontAtlas::NextCodePoint(text, at), U'×');
    EXPECT_EQ(FontAtlas::NextCodePoint(text, at), U'…');
    // The last byte opens a two-byte character, but the text ends there; the position has gone 1,
    // 3, 6 and now reaches 7, the full size.
    EXPECT_EQ(FontAtlas::NextCodePoint(text, at), U'\uFFFD');
    EXPECT_EQ(at, text.size());
}
