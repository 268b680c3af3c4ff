/*
 * Builds the demo's canvas as a tree of elements and returns the group that covers all of it.
 * Element places a rectangle, and Picture and Text put an image or a label on it. Decorative
 * pictures give up their touches so that they don't stand in the way of what lies under them.
 * BottomPanel also connects its parts to a DemoPanel, which does the moving and fading; the top
 * bar shows fixed figures.
 */
#include "apps/coinboard/DemoHud.h"

#include <string>

#include "apps/coinboard/DemoPanel.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/render/Material.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/PanelGroup.h"

namespace {

// An element anchored at `anchor` of its parent (pivot there too).
RectTransform& Element(Scene& scene, const char* name, Transform& parent, math::Vec2 anchor, math::Vec2 position,
                       math::Vec2 size) {
    Object& object = scene.Create(name, &parent);
    auto& rect = object.AddComponent<RectTransform>();
    // With the pivot on the anchor, a position is the gap between the same point of element and
    // parent. The settings button at {1, 1} with {-40, -70} has its top right corner 40 left of
    // and 70 below that of the canvas.
    rect.anchorMin = rect.anchorMax = rect.pivot = anchor;
    rect.anchoredPosition = position;
    rect.size = size;
    return rect;
}

Image& Picture(RectTransform& rect, math::Vec4 colour, std::string sprite = "", float cornerRadius = 0.0f) {
    auto& image = rect.object().AddComponent<Image>();
    image.colour = colour;
    image.sprite = std::move(sprite);
    image.cornerRadius = cornerRadius;
    return image;
}

Label& Text(RectTransform& rect, std::string text, float size, math::Vec4 colour,
            TextAlignment alignment = TextAlignment::Centre) {
    auto& label = rect.object().AddComponent<Label>();
    label.text = std::move(text);
    label.fontSize = size;
    label.colour = colour;
    label.alignment = alignment;
    return label;
}

void TopBar(Scene& scene, Transform& canvas) {
    const math::Vec2 top{0.5f, 1.0f};
    RectTransform& counter = Element(scene, "MoneyCounter", canvas, top, {0, -70}, {560, 130});
    // A corner radius of half the height, 65 of 130, rounds the ends fully; the other bars and the
    // big button follow the same rule.
    Picture(counter, {0.12f, 0.1f, 0.32f, 0.55f}, "", 65.0f).takesTouches = false;
    Picture(Element(scene, "MoneyIcon", counter.transform(), {0.0f, 0.5f}, {12, 0}, {106, 106}), math::Vec4(1.0f),
            "Coin3")
        .takesTouches = false;
    Text(Element(scene, "Money", counter.transform(), {0.5f, 0.5f}, {40, 2}, {380, 100}), "12.5K", 84.0f,
         math::Vec4(1.0f));

    RectTransform& bar = Element(scene, "LevelBar", canvas, top, {0, -235}, {620, 70});
    Picture(bar, {0.12f, 0.1f, 0.32f, 0.55f}, "", 35.0f).takesTouches = false;
    // The fill keeps a margin of 8 on all sides of the bar: 620 - 2 * 8 = 604 wide and 70 - 2 * 8
    // = 54 high.
    Image& fill = Picture(Element(scene, "LevelFill", bar.transform(), {0.0f, 0.5f}, {8, 0}, {604, 54}),
                          HexColor(0x58D68D), "", 27.0f);
    fill.takesTouches = false;
    fill.SetFillAmount(0.62f);
    Text(Element(scene, "LevelLabel", bar.transform(), {0.5f, 0.5f}, {0, 2}, {600, 60}), "LEVEL 3", 46.0f,
         math::Vec4(1.0f));

    RectTransform& settings = Element(scene, "Settings", canvas, {1.0f, 1.0f}, {-40, -70}, {130, 130});
    Picture(settings, HexColor(0x5A4FD6), "Circle");
    // The button shares its object with the circle, which keeps its touches, while the gear drawn
    // on it gives them up, so a press on the gear is left to the button.
    settings.object().AddComponent<Button>();
    Picture(Element(scene, "Gear", settings.transform(), {0.5f, 0.5f}, {0, 0}, {96, 96}), math::Vec4(1.0f), "Gear")
        .takesTouches = false;
}

void BottomPanel(Scene& scene, Transform& canvas) {
    RectTransform& panel = Element(scene, "Panel", canvas, {0.5f, 0.0f}, {0, 50}, {900, 330});
    // A group of its own, apart from the one on the canvas, lets the panel fade by itself after a
    // press while the intro has the whole HUD's group.
    auto& group = panel.object().AddComponent<PanelGroup>();
    Picture(panel, {1.0f, 1.0f, 1.0f, 0.92f}, "", 60.0f);
    Text(Element(scene, "Hint", panel.transform(), {0.5f, 1.0f}, {0, -28}, {860, 76}), "Tap the board!", 62.0f,
         HexColor(0x3B2F7A));

    RectTransform& add = Element(scene, "AddCoin", panel.transform(), {0.5f, 0.0f}, {0, 40}, {640, 170});
    Picture(add, HexColor(0x2FBF71), "", 85.0f);
    auto& button = add.object().AddComponent<Button>();
    // The face is 14 shorter than the button and anchored to its top, so a strip of the darker
    // green shows below it as a thick edge.
    RectTransform& face = Element(scene, "AddCoinFace", add.transform(), {0.5f, 1.0f}, {0, 0}, {640, 156});
    Picture(face, HexColor(0x4BE08B), "", 78.0f).takesTouches = false;
    Picture(Element(scene, "AddCoinIcon", face.transform(), {0.0f, 0.5f}, {28, 0}, {110, 110}), math::Vec4(1.0f),
            "Coin1")
        .takesTouches = false;
    Text(Element(scene, "AddCoinLabel", face.transform(), {0.5f, 0.5f}, {50, 4}, {440, 110}), "ADD COIN", 78.0f,
         math::Vec4(1.0f));

    RectTransform& hand = Element(scene, "Hand", panel.transform(), {0.5f, 0.0f}, {250, -20}, {170, 170});
    Picture(hand, math::Vec4(1.0f), "Hand").takesTouches = false;

    auto& click = panel.object().AddComponent<AudioSource>();
    click.clip = scene.engine().audio().clips().Find("click");
    auto& demo = panel.object().AddComponent<DemoPanel>();
    // DemoPanel uses these pointers without a null check, the button as early as OnCreate, so all
    // four must be set before its callbacks run.
    demo.click = &click;
    demo.panel = &group;
    demo.button = &button;
    demo.hand = &hand;
}

}  // namespace

PanelGroup& BuildDemoHud(Scene& scene) {
    Object& canvas = scene.Create("Canvas");
    canvas.AddComponent<Canvas>();
    auto& group = canvas.AddComponent<PanelGroup>();
    TopBar(scene, canvas.transform());
    BottomPanel(scene, canvas.transform());
    return group;
}
