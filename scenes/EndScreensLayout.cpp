/*
 * Builds the victory, fail and end screens under one canvas and connects their components to the
 * interface elements they drive. For each screen, ScreenRoot makes the component and a hidden
 * panel over the canvas, and ScreenCard then puts the card on that panel and adds the continue
 * button. The victory card also gets a chest and a multiplier gauge, which share one money target.
 * The listeners and components keep references to what they are given, so the director and the
 * money target must outlive the screens.
 */
#include "scenes/EndScreensLayout.h"

#include <string>

#include "platform/scene/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/PanelGroup.h"
#include "platform/ui/RectTransform.h"
#include "scenes/GameWorld.h"
#include "scenes/PanelParts.h"
#include "shop_ui/EndUI.h"
#include "shop_ui/FailUI.h"
#include "shop_ui/MultiplierUI.h"
#include "shop_ui/TargetChestUI.h"
#include "shop_ui/VictoryUI.h"

namespace {

// The alpha of 0.7 lets the scene behind a screen show through faintly.
constexpr math::Vec4 kDim{0.03f, 0.02f, 0.08f, 0.7f};
constexpr math::Vec4 kGreyCover{0.42f, 0.42f, 0.46f, 1.0f};
constexpr math::Vec4 kGauge{0.3f, 0.22f, 0.42f, 1.0f};

// The card of a screen on a dimmed backdrop, with its heading; the
// continue button is a panel of its own under `root`, so it fades later.
// A line under a card's picture.
void Caption(Scene& scene, Object& card, const char* text) {
    Text(scene, "Caption", card, {.anchor = {0.5f, 0.3f}, .size = {760.0f, 100.0f}}, 72.0f, TextAlignment::Centre).text =
        text;
}

// Needs the panel that ScreenRoot made for this same screen, as the card is placed under it while
// the button goes under `root`. The card is returned so that the caller can add the screen's own
// content.
Object& ScreenCard(Scene& scene, Object& root, LevelEndScreen& screen, PanelGroup& panel, const std::string& heading,
                   math::Vec4 headingColour) {
    screen.canvasGroup = &panel;
    Object& card = Element(scene, "Card", panel.object(), {.anchor = {0.5f, 0.55f}, .size = {860.0f, 1100.0f}});
    Image& face = card.AddComponent<Image>();
    face.colour = kPanelFace;
    face.cornerRadius = 70.0f;
    Text(scene, "Heading", card, {.anchor = {0.5f, 1.0f}, .position = {0.0f, -100.0f}, .size = {800.0f, 120.0f}}, 92.0f,
         TextAlignment::Centre, headingColour)
        .text = heading;
    // The panel's own face is fully transparent, so just the captioned button inside it is seen.
    PanelGroup& button = HiddenPanel(scene, "TapToContinue", root,
                                     {.anchor = {0.5f, 0.0f}, .position = {0.0f, 260.0f}, .size = {620.0f, 140.0f}},
                                     math::Vec4(0.0f));
    // The listener holds the screen by reference. This holds up because the button sits below the
    // object that carries the screen's component, so the two belong to one tree.
    CaptionedButton(scene, "TapToContinueButton", button.object(), {.size = {620.0f, 140.0f}}, kContinueFace,
                    "Tap To Continue", kWhite)
        .onPress.AddListener([&screen] { screen.PressedTapToContinue(); });
    screen.tapToContinueButtonCanvasGroup = &button;
    return card;
}

// A screen's root over the whole canvas, holding the screen's component.
template <typename Screen>
Screen& ScreenRoot(Scene& scene, Object& canvas, const std::string& name, PanelGroup*& panel) {
    Object& root = FullElement(scene, name, canvas);
    Screen& screen = root.AddComponent<Screen>();
    // The size given here is a placeholder; the anchors and size set below replace it.
    panel = &HiddenPanel(scene, name + "Panel", root, {.size = {1080.0f, 1920.0f}}, kDim);
    RectTransform& rect = *RectTransform::Of(panel->object());
    // Anchors at opposite corners with a size of zero make the panel follow its parent's
    // rectangle, so the backdrop covers the canvas at other sizes than 1080 by 1920 too.
    rect.anchorMin = math::Vec2(0.0f);
    rect.anchorMax = math::Vec2(1.0f);
    rect.size = math::Vec2(0.0f);
    // Rounded corners would leave the corners of the canvas undimmed.
    panel->object().GetComponent<Image>()->cornerRadius = 0.0f;
    return screen;
}

// Stacks three looks of one chest in the same place: the open one with its glow and coins, the
// coloured one and the grey one. The chest component gets a handle to each.
TargetChestUI& BuildChest(Scene& scene, Object& card, RectTransform& moneyTarget) {
    Object& holder = Element(scene, "TargetChest", card, {.anchor = {0.5f, 1.0f}, .position = {0.0f, -330.0f}, .size = {320.0f, 320.0f}});
    TargetChestUI& chest = holder.AddComponent<TargetChestUI>();
    const Placement whole{.size = {300.0f, 300.0f}};
    Object& open = Element(scene, "OpenChest", holder, whole);
    SpriteElement(scene, "Glow", open, {.size = {420.0f, 420.0f}}, "Circle", {1.0f, 0.85f, 0.35f, 0.35f});
    SpriteElement(scene, "Chest", open, whole, "Chest", {1.0f, 0.9f, 0.55f, 1.0f});
    // The middle coin sits 30 higher than its neighbours: the heights are 120, 150 and 120.
    for (float x : {-70.0f, 0.0f, 70.0f})
        SpriteElement(scene, "Coin", open, {.position = {x, 120.0f + (x == 0.0f ? 30.0f : 0.0f)}, .size = {90.0f, 90.0f}}, "Coin3");
    // The glow, chest and coins are children of this object, so one switch shows or hides them
    // together.
    open.SetActive(false);
    chest.openChest = &open;
    chest.coloredChest = &SpriteElement(scene, "ColoredChest", holder, whole, "Chest");
    // An opaque grey tint of the same sprite, with the same placement as the coloured chest. The
    // component gets its Image rather than the object.
    Object& cover = SpriteElement(scene, "GrayChest", holder, whole, "Chest", kGreyCover);
    chest.grayChest = cover.GetComponent<Image>();
    chest.moneyImageTemplate = kMoneyImageTemplate;
    chest.moneySpawnPosition = RectTransform::Of(holder);
    chest.moneyTargetPosition = &moneyTarget;
    return chest;
}

// Builds the gauge with its swinging arrow on the card, and the claim button beside it as another
// child of the card, so the button does not move or scale with the gauge.
MultiplierUI& BuildMultiplier(Scene& scene, Object& card, RectTransform& moneyTarget) {
    Object& gauge = Element(scene, "Multiplier", card, {.anchor = {0.5f, 0.0f}, .position = {0.0f, 430.0f}, .size = {560.0f, 300.0f}});
    MultiplierUI& multiplier = gauge.AddComponent<MultiplierUI>();
    // The upper half of a disc: a radial fill of half a turn, started at the left.
    Object& scale = SpriteElement(scene, "Scale", gauge, {.anchor = {0.5f, 0.0f}, .size = {560.0f, 560.0f}}, "Circle", kGauge);
    // The disc is 560 across, a radius of 280. The marks below lie about 240 to 255 from the same
    // anchor, which keeps them near the rim.
    Image& half = *scale.GetComponent<Image>();
    half.fill = ImageFill::Radial;
    half.SetFillAmount(0.5f);
    scale.transform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
    // Coins paid at each 45 degrees of the swing, from the left end to the right.
    const struct {
        // Offset from the middle of the gauge's lower edge, the point the arrow turns about.
        math::Vec2 at;
        const char* coins;
    } marks[] = {{{-240.0f, 20.0f}, "x1"}, {{-170.0f, 190.0f}, "x6"}, {{0.0f, 250.0f}, "x11"}, {{170.0f, 190.0f}, "x6"},
                 {{240.0f, 20.0f}, "x1"}};
    // The marks are display text and are not passed to the multiplier, so a change here alters no
    // payout. Object names repeat, as "x1" and "x6" occur twice, so a mark cannot be told apart by
    // name.
    for (const auto& mark : marks)
        Text(scene, std::string("Mark") + mark.coins, gauge, {.anchor = {0.5f, 0.0f}, .position = mark.at, .size = {110.0f, 60.0f}},
             48.0f, TextAlignment::Centre, kGold)
            .text = mark.coins;
    // A tiny object at the centre of the swing. The arrow's own pivot is the middle of its lower
    // edge, so turning this object swings the arrow about its foot.
    Object& pivot = Element(scene, "ArrowPivot", gauge, {.anchor = {0.5f, 0.0f}, .size = {1.0f, 1.0f}});
    SpriteElement(scene, "Arrow", pivot, {.anchor = {0.5f, 0.5f}, .pivot = {0.5f, 0.0f}, .size = {110.0f, 200.0f}}, "Arrow", kWhite);
    // The component turns the pivot object, not the arrow picture.
    multiplier.arrow = &pivot.transform();
    Button& claim = CaptionedButton(scene, "ClaimButton", card, {.anchor = {0.5f, 0.0f}, .position = {0.0f, 200.0f}, .size = {440.0f, 130.0f}},
                                    kPressFace, "Claim");
    claim.onPress.AddListener([&multiplier] { multiplier.ClickedClaimButton(); });
    // At zero scale the button cannot be seen; it appears once something raises its scale.
    claim.object().transform().SetLocalScale(math::Vec3(0.0f));
    multiplier.claimButton = &claim;
    multiplier.moneyImageTemplate = kMoneyImageTemplate;
    multiplier.moneySpawnPosition = RectTransform::Of(gauge);
    multiplier.moneyTargetPosition = &moneyTarget;
    return multiplier;
}

}  // namespace

LevelEndScreens BuildLevelEndScreens(Scene& scene, Object& canvas, GameDirector& director, RectTransform& moneyTarget,
                                     std::int32_t levelNumbersToTarget) {
    LevelEndScreens screens;
    // Refilled by each ScreenRoot call, so a screen's ScreenCard call must come before the next
    // ScreenRoot, or the card would land on another screen's panel.
    PanelGroup* panel = nullptr;

    VictoryUI& victory = ScreenRoot<VictoryUI>(scene, canvas, "VictoryScreen", panel);
    Object& victoryCard = ScreenCard(scene, victory.object(), victory, *panel, "Level Complete!", kGold);
    victory.levelNumbersToTarget = levelNumbersToTarget;
    // The chest hangs from the card's top edge and the gauge stands on its bottom edge, so a
    // change to the card's height moves them apart or together.
    victory.targetChestUI = &BuildChest(scene, victoryCard, moneyTarget);
    victory.multiplierUI = &BuildMultiplier(scene, victoryCard, moneyTarget);
    screens.victoryUI = &victory;

    FailUI& fail = ScreenRoot<FailUI>(scene, canvas, "FailScreen", panel);
    Object& failCard = ScreenCard(scene, fail.object(), fail, *panel, "Level Failed", {1.0f, 0.45f, 0.4f, 1.0f});
    // The grey tint dulls the coin for a failed level; the end screen shows its coin untinted.
    SpriteElement(scene, "Coin", failCard, {.size = {300.0f, 300.0f}}, "Coin1", {0.6f, 0.6f, 0.65f, 1.0f});
    Caption(scene, failCard, "Try Again!");
    screens.failUI = &fail;

    EndUI& end = ScreenRoot<EndUI>(scene, canvas, "EndScreen", panel);
    // Of the three screens, this is the one that is handed the director.
    end.gameDirector = &director;
    Object& endCard = ScreenCard(scene, end.object(), end, *panel, "Level End", kWhite);
    SpriteElement(scene, "Coin", endCard, {.size = {300.0f, 300.0f}}, "Coin2");
    Caption(scene, endCard, "Well Played!");
    screens.endUI = &end;
    return screens;
}
