/*
 * Builds small canvases in a headless engine, runs a frame and compares the UI entries of the
 * renderer's draw list with values worked out by hand. Each test makes its own UIScreen, adds
 * elements through Element, sets up their components and only then calls Frame, which runs one
 * frame and hands back the resulting list. The checks cover drawing order, inherited alpha, the
 * step from canvas units to screen pixels, what is left out of the list, and how a label's rim and
 * shadow scale and fade.
 */
#include <gtest/gtest.h>

#include <numbers>
#include <string>
#include <vector>

#include "platform/backends/headless/HeadlessEngine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/PanelGroup.h"
#include "platform/ui/RectTransform.h"

namespace {

// A canvas on a 540 x 960 screen (half the reference size: a canvas unit
// is half a pixel), with elements anchored at the bottom-left.
struct UIScreen {
    HeadlessEngine headless;
    Object& canvas = headless.scene().Create("canvas");
    UIScreen() {
        headless.engine().input().SetScreenSize({540.0f, 960.0f});
        canvas.AddComponent<Canvas>();
    }
    Object& Element(const char* name, Object& parent, math::Vec2 corner, math::Vec2 size) {
        Object& object = headless.scene().Create(name, &parent.transform());
        auto& rect = object.AddComponent<RectTransform>();
        // With both anchors on one point the rect does not stretch with its parent, so size is its
        // full extent. The zero pivot makes corner the offset from the parent's bottom-left to the
        // element's own.
        rect.anchorMin = rect.anchorMax = rect.pivot = math::Vec2(0.0f);
        rect.anchoredPosition = corner;
        rect.size = size;
        return object;
    }
    // The reference leads into the engine's renderer, so a test reads what it needs before it asks
    // for another frame.
    const std::vector<UIDraw>& Frame() {
        headless.RunFrame();
        return headless.engine().renderer().drawList().ui;
    }
};

}  // namespace

// Hierarchy order, a parent under its children; every enclosing panel
// group's alpha multiplies into what lies below it, and no further.
TEST(UIDraw, ElementsComeParentFirstWithTheAlphaOfEveryEnclosingGroup) {
    UIScreen s;
    Object& panel = s.Element("panel", s.canvas, {0, 0}, {400, 400});
    panel.AddComponent<PanelGroup>().SetAlpha(0.5f);
    panel.AddComponent<Image>();
    Object& inner = s.Element("inner", panel, {10, 10}, {100, 100});
    inner.AddComponent<PanelGroup>().SetAlpha(0.5f);
    inner.AddComponent<Image>().colour = {1.0f, 0.0f, 0.0f, 0.8f};
    auto& label = s.Element("label", panel, {10, 200}, {300, 60}).AddComponent<Label>();
    label.text = "Hello";
    // Of the five elements made here this one must leave no entry, hence the count of four below.
    s.Element("hidden", panel, {0, 0}, {10, 10}).AddComponent<Image>().object().SetActive(false);
    s.Element("after", s.canvas, {500, 0}, {100, 100}).AddComponent<Image>();

    const std::vector<UIDraw>& ui = s.Frame();
    ASSERT_EQ(ui.size(), 4u);
    std::vector<std::string> names;
    for (const UIDraw& draw : ui) names.push_back(draw.object->name());
    EXPECT_EQ(names, (std::vector<std::string>{"panel", "inner", "label", "after"}));
    EXPECT_FLOAT_EQ(ui[0].color.a, 0.5f);
    // The panel's 0.5 times inner's own 0.5. The image's alpha of 0.8 is not part of groupAlpha;
    // it comes in with color.a, which is 0.2.
    EXPECT_FLOAT_EQ(ui[1].groupAlpha, 0.25f);
    EXPECT_FLOAT_EQ(ui[1].color.a, 0.8f * 0.25f);
    EXPECT_EQ(ui[2].kind, UIDraw::Kind::Label);
    EXPECT_EQ(ui[2].text, "Hello");
    EXPECT_FLOAT_EQ(ui[2].color.a, 0.5f);
    EXPECT_FLOAT_EQ(ui[3].color.a, 1.0f) << "a sibling outside the group keeps its own alpha";

    panel.GetComponent<PanelGroup>()->SetEnabled(false);
    EXPECT_FLOAT_EQ(s.Frame()[0].color.a, 1.0f) << "a disabled group counts as absent";
}

TEST(UIDraw, PlacementSizesAndRoundingAreInScreenPixels) {
    UIScreen s;
    Object& button = s.Element("button", s.canvas, {100, 200}, {400, 120});
    auto& image = button.AddComponent<Image>();
    image.sprite = "Coin3";
    image.cornerRadius = 60.0f;
    image.fill = ImageFill::Radial;
    image.SetFillAmount(0.25f);
    auto& label = s.Element("caption", button, {0, 0}, {400, 120}).AddComponent<Label>();
    label.fontSize = 48.0f;
    label.alignment = TextAlignment::Left;
    Object& arrow = s.Element("arrow", s.canvas, {0, 0}, {100, 50});
    arrow.AddComponent<Image>();
    arrow.transform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});

    const std::vector<UIDraw>& ui = s.Frame();
    ASSERT_EQ(ui.size(), 3u);
    // In canvas units the button spans 100 to 500 across and 200 to 320 up, so its middle is (300,
    // 260), or (150, 130) at half a pixel per unit.
    EXPECT_EQ(ui[0].center, math::Vec2(150.0f, 130.0f));
    EXPECT_EQ(ui[0].size, math::Vec2(200.0f, 60.0f));
    EXPECT_EQ(ui[0].sprite, "Coin3");
    EXPECT_FLOAT_EQ(ui[0].cornerRadius, 30.0f);
    EXPECT_EQ(ui[0].fill, ImageFill::Radial);
    EXPECT_FLOAT_EQ(ui[0].fillAmount, 0.25f);
    EXPECT_FLOAT_EQ(ui[1].lineHeight, 24.0f);
    EXPECT_EQ(ui[1].alignment, TextAlignment::Left);
    // The transform is set in degrees, but the draw carries radians.
    EXPECT_NEAR(ui[2].rotation, std::numbers::pi_v<float> * 0.5f, 1e-5f);
    // The width is still the arrow's unturned one, 100 units at half a pixel each, and not the 25
    // pixels of its height.
    EXPECT_NEAR(ui[2].size.x, 50.0f, 1e-4f) << "turning does not change the size";
}

TEST(UIDraw, AnInactiveCanvasOrAnObjectWithoutARectDrawsNothingBelowIt) {
    UIScreen s;
    // Created without Element, so it has no RectTransform. Its child does have one and is still
    // left out, which leaves "shown" as the single entry.
    Object& loose = s.headless.scene().Create("loose", &s.canvas.transform());
    s.Element("underLoose", loose, {0, 0}, {10, 10}).AddComponent<Image>();
    s.Element("shown", s.canvas, {0, 0}, {10, 10}).AddComponent<Image>();
    EXPECT_EQ(s.Frame().size(), 1u);
    s.canvas.SetActive(false);
    EXPECT_TRUE(s.Frame().empty());
}

// A label's rim and shadow are measured in canvas units like its size, so
// they keep their look at every screen size, and they fade with the text.
TEST(UIDraw, ALabelsOutlineAndShadowScaleWithTheCanvasAndFadeWithTheText) {
    UIScreen s;
    Object& panel = s.Element("panel", s.canvas, {0, 0}, {400, 400});
    panel.AddComponent<PanelGroup>().SetAlpha(0.5f);
    Object& holder = s.Element("label", panel, {10, 200}, {300, 60});
    holder.transform().SetLocalScale(math::Vec3(2.0f));
    auto& label = holder.AddComponent<Label>();
    label.text = "+198";
    label.face = FontFace::Display;
    label.colour.a = 0.5f;
    label.outline = 6.0f;
    label.outlineColour = {0.1f, 0.0f, 0.0f, 1.0f};
    label.shadowOffset = {0.0f, -4.0f};
    label.shadowColour = {0.0f, 0.0f, 0.0f, 0.8f};

    // The panel has a group but no image, so the label is the first entry. An empty list makes
    // at() throw instead of reading past the end.
    const UIDraw& draw = s.Frame().at(0);
    EXPECT_EQ(draw.face, FontFace::Display);
    EXPECT_FLOAT_EQ(draw.outline, 6.0f) << "6 units, doubled by the scale, at half a pixel each";
    EXPECT_FLOAT_EQ(draw.shadowOffset.x, 0.0f);
    // The offset takes the same path as the outline: -4 units, times the scale of 2, times half a
    // pixel.
    EXPECT_FLOAT_EQ(draw.shadowOffset.y, -4.0f);
    // Text alpha 0.5 times group alpha 0.5 gives 0.25, which multiplies the rim's own 1.0 here and
    // the shadow's 0.8 below.
    EXPECT_FLOAT_EQ(draw.outlineColor.a, 0.25f) << "the text's alpha times its group's";
    EXPECT_FLOAT_EQ(draw.shadowColor.a, 0.8f * 0.25f);
}
