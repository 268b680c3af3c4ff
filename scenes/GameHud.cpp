/*
 * Builds the lower shop, the information layer with its discovery card, and the tutorial of the
 * game screen, out of the element helpers of UiParts.h. Each builder creates its objects, hands
 * pointers to them to the component that runs them, and leaves what should not show yet inactive
 * or transparent. The shop comes first: the tutorial blocker hangs its covers on the shop's
 * buttons, and the tutorial takes the shop, its buttons and the blocker. The money image template
 * registered at the end is the one BuildInfo names.
 */
#include "scenes/GameHud.h"

#include <string>

#include "platform/scene/Scene.h"
#include "platform/scene/TemplateLibrary.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/PanelGroup.h"
#include "platform/ui/RectTransform.h"
#include "scenes/GameData.h"
#include "scenes/GameWorld.h"
#include "scenes/UiParts.h"
#include "shop_ui/InfoUI.h"
#include "shop_ui/TutorialBlocker.h"
#include "shop_ui/TutorialUI.h"
#include "shop_ui/UIAnimator.h"
#include "shop_ui/UpgradeButton.h"
#include "shop_ui/UpgradeUI.h"

namespace {

constexpr math::Vec4 kTray{0.12f, 0.07f, 0.2f, 1.0f};
constexpr math::Vec4 kButtonFace{0.98f, 0.74f, 0.18f, 1.0f};
constexpr math::Vec4 kInk{0.22f, 0.12f, 0.05f, 1.0f};
// Sets both the size of a button and the spacing of the row in BuildShop.
constexpr float kButtonWidth = 320.0f;
constexpr float kButtonHeight = 310.0f;
// 310 + 30 = 340, the height of the panel that the buttons are centred in.
constexpr float kShopHeight = kButtonHeight + 30.0f;
// Above the safe area's bottom: clear of the screen's edge and of a thumb
// resting on it. The tray behind the buttons still reaches the edge.
constexpr float kShopMargin = 44.0f;
// Used twice: it lifts the tray's top edge above the panel and places the shade on that edge, so
// the two stay joined.
constexpr float kTrayRim = 16.0f;      // tray above the buttons' panel
constexpr float kTrayBleed = 800.0f;   // tray past the screen's bottom and sides

// Builds one shop button, `x` units from the panel's middle, and wires its parts into
// UpgradeButton. The button keeps the address of `upgrade`, so the record must outlive the scene
// and must not move.
UpgradeButton& BuildButton(Scene& scene, Object& panel, UpgradeData& upgrade, float x) {
    Object& object = Element(scene, upgrade.upgradeName + "Button", panel,
                             {.anchor = {0.5f, 0.5f}, .position = {x, 0.0f}, .size = {kButtonWidth, kButtonHeight}});
    Image& face = object.AddComponent<Image>();
    face.colour = kButtonFace;
    // The overlay below and the cover in BuildTutorialBlocker repeat this radius; with a different
    // one their corners would no longer match the face.
    face.cornerRadius = 40.0f;
    UpgradeButton& button = object.AddComponent<UpgradeButton>();
    button.upgradeData = &upgrade;
    button.button = &object.AddComponent<Button>();
    Object& icon = Element(scene, "Icon", object,
                           {.anchor = {0.5f, 1.0f}, .pivot = {0.5f, 1.0f}, .position = {0.0f, -16.0f}, .size = {96.0f, 96.0f}});
    button.upgradeIcon = &Picture(icon, kWhite);
    button.nameText = &Text(scene, "NameText", object, {.anchor = {0.5f, 1.0f}, .position = {0.0f, -150.0f}, .size = {300.0f, 62.0f}},
                            58.0f, TextAlignment::Centre, kInk);
    button.nameText->face = FontFace::Display;
    button.levelText = &Text(scene, "LevelText", object, {.anchor = {0.5f, 1.0f}, .position = {0.0f, -204.0f}, .size = {300.0f, 46.0f}},
                             44.0f, TextAlignment::Centre, {0.34f, 0.18f, 0.05f, 1.0f});
    Object& price = Element(scene, "Price", object,
                            {.anchor = {0.5f, 0.0f}, .pivot = {0.5f, 0.0f}, .position = {0.0f, 14.0f}, .size = {270.0f, 68.0f}});
    Picture(price, {0.16f, 0.47f, 0.18f, 1.0f}).cornerRadius = 32.0f;
    Object& coin = Element(scene, "PriceCoin", price, {.anchor = {0.0f, 0.5f}, .position = {38.0f, 0.0f}, .size = {50.0f, 50.0f}});
    Picture(coin, kWhite).sprite = "Coin1";
    // Set 22 units right of the middle to make room for the coin at the price's left end.
    button.costText = &Display(Text(scene, "CostText", price, {.anchor = {0.5f, 0.5f}, .position = {22.0f, 0.0f}, .size = {200.0f, 60.0f}},
                                    54.0f, TextAlignment::Centre), 4.0f);
    Object& overlay = FullElement(scene, "Overlay", object);
    Picture(overlay, {0.1f, 0.08f, 0.14f, 0.55f}).cornerRadius = 40.0f;
    // Hidden at first; the button gets the object itself, so it can be switched on without a
    // search.
    overlay.SetActive(false);
    button.overlay = &overlay;
    return button;
}

}  // namespace

// Builds the shop panel with its tray, shade and three upgrade buttons. `data` must be loaded,
// since Upgrade throws for a key without a record.
UpgradeUI& BuildShop(Scene& scene, Object& layer, GameData& data) {
    Object& panel = Element(scene, "ShopPanel", layer,
                            {.anchor = {0.5f, 0.0f}, .pivot = {0.5f, 0.0f}, .position = {0.0f, kShopMargin},
                             .size = {1040.0f, kShopHeight}});
    // An opaque tray from the screen's bottom edge: what runs under the shop
    // (the launcher's row) ends cleanly at its top edge.
    Object& tray = Element(scene, "ShopTray", panel,
                           {.anchor = {0.5f, 1.0f}, .pivot = {0.5f, 1.0f}, .position = {0.0f, kTrayRim},
                            .size = {1040.0f + 2.0f * kTrayBleed, kShopHeight + kTrayRim + kTrayBleed}});
    // The tray is 1040 + 2 * 800 = 2640 wide and 340 + 16 + 800 = 1156 high. From 16 above the
    // panel it reaches 800 below it, which is 756 past the layer's bottom once the margin of 44 is
    // taken off.
    Picture(tray, kTray);
    // A strip 14 units high standing on the tray's top edge: its pivot is at its bottom, where the
    // tray's is at its top.
    Object& shade = Element(scene, "ShopShade", panel,
                            {.anchor = {0.5f, 1.0f}, .pivot = {0.5f, 0.0f}, .position = {0.0f, kTrayRim},
                             .size = {1040.0f + 2.0f * kTrayBleed, 14.0f}});
    Picture(shade, {0.0f, 0.0f, 0.0f, 0.22f});
    PanelGroup& group = panel.AddComponent<PanelGroup>();
    // The shop starts transparent and not interactable; both have to change before a player can
    // see and use it.
    group.SetAlpha(0.0f);
    group.interactable = false;
    UpgradeUI& shop = panel.AddComponent<UpgradeUI>();
    shop.canvasGroup = &group;
    // BuildTutorial picks the buttons by their place in this order, so a change here must be made
    // there too.
    const KeyForInt order[] = {KeyForInt::MergeCoinsLevel, KeyForInt::AddCoinLevel, KeyForInt::IncomeUpgrade};
    // The buttons get x = -340, 0 and 340. Three widths of 320 and two gaps of 20 take 1000 of the
    // panel's 1040 units.
    float x = -(kButtonWidth + 20.0f);
    for (KeyForInt key : order) {
        shop.upgradeButtons.push_back(&BuildButton(scene, panel, data.Upgrade(key), x));
        x += kButtonWidth + 20.0f;
    }
    return shop;
}

// Builds the speed hint, the discovery card with its backdrop and Continue button, and the prize
// display, all under one root. InfoUI keeps pointers to the settings and to `moneyTarget`, so both
// must live as long as it does.
InfoUI& BuildInfo(Scene& scene, Object& layer, const GameData& data, RectTransform& moneyTarget) {
    Object& root = FullElement(scene, "Info", layer);
    InfoUI& info = root.AddComponent<InfoUI>();
    info.settings = &data.settings;

    // Just below the header band, over the board's far side: the launcher's
    // row runs down the middle below the board, where no line of text fits beside it.
    Label& hint = Display(Text(scene, "TapToSpeedText", root,
                               {.anchor = {0.5f, 1.0f}, .pivot = {0.5f, 1.0f}, .position = {0.0f, -(kHeaderHeight + 12.0f)},
                                .size = {900.0f, 84.0f}},
                               76.0f, TextAlignment::Centre), 6.0f);
    hint.text = "Tap To Speed Up!";
    // The Text helper returns the label, while InfoUI is given the label's object, the thing to
    // switch on and off.
    hint.object().SetActive(false);
    info.tapToSpeedText = &hint.object();

    // Takes every touch while the card shows, so nothing under the card answers.
    Object& backdrop = FullElement(scene, "DiscoveryBackdrop", root);
    // Backdrop, card and Continue button are siblings under the root, so scaling the card leaves
    // the other two alone.
    backdrop.AddComponent<Image>().colour = {0.03f, 0.01f, 0.08f, 0.6f};
    info.discoveryBackdrop = &backdrop.AddComponent<PanelGroup>();
    backdrop.SetActive(false);

    Object& card = Element(scene, "DiscoveryCard", root, {.anchor = {0.5f, 0.55f}, .size = {760.0f, 820.0f}});
    Picture(card, {0.16f, 0.1f, 0.28f, 0.96f}).cornerRadius = 70.0f;
    // Rays, glow and icon share the anchor at 0.62 of the card's height, which keeps them
    // concentric; move one and the other two must follow.
    Object& rays = Element(scene, "CardRays", card, {.anchor = {0.5f, 0.62f}, .size = {720.0f, 720.0f}});
    Picture(rays, {1.0f, 0.86f, 0.4f, 0.55f}).sprite = "Rays";
    info.discoveryRays = &rays.transform();
    Object& glow = Element(scene, "CardGlow", card, {.anchor = {0.5f, 0.62f}, .size = {420.0f, 420.0f}});
    Picture(glow, {1.0f, 0.85f, 0.35f, 0.25f}).sprite = "Circle";
    // The card's lines stand on a dark rim: they read over the rays as over the card.
    Display(Text(scene, "CardHeading", card, {.anchor = {0.5f, 1.0f}, .position = {0.0f, -80.0f}, .size = {700.0f, 80.0f}},
                 64.0f, TextAlignment::Centre, kGold))
        .text = "New Coin!";
    Object& icon = Element(scene, "DiscoveryIcon", card, {.anchor = {0.5f, 0.62f}, .size = {300.0f, 300.0f}});
    // The icon gets no sprite here, and the title and info lines after it get no text; InfoUI
    // holds all three so they can be filled for the coin being shown.
    info.discoveryIcon = &Picture(icon, kWhite);
    info.discoveryTitle = &Display(Text(scene, "DiscoveryTitle", card, {.anchor = {0.5f, 0.35f}, .size = {700.0f, 90.0f}},
                                        72.0f, TextAlignment::Centre));
    info.discoveryInfo = &Display(Text(scene, "DiscoveryInfo", card, {.anchor = {0.5f, 0.25f}, .size = {700.0f, 70.0f}},
                                       56.0f, TextAlignment::Centre, kGold));
    // Inactive and also at scale 0: switching the card on is not enough to make it visible, it has
    // to be scaled up as well.
    card.transform().SetLocalScale(math::Vec3(0.0f));
    card.SetActive(false);
    info.discoveryTransform = &card;

    // Uses the card's anchor, 330 units lower. If the card is moved, this button, the prize text
    // and the money spawn point need the same anchor.
    Object& button = Element(scene, "ContinueButton", root, {.anchor = {0.5f, 0.55f}, .position = {0.0f, -330.0f}, .size = {460.0f, 130.0f}});
    Image& face = button.AddComponent<Image>();
    face.colour = {0.3f, 0.78f, 0.32f, 1.0f};
    face.cornerRadius = 65.0f;
    button.AddComponent<Button>();
    Display(Text(scene, "ContinueText", button, {.anchor = {0.5f, 0.5f}, .size = {440.0f, 110.0f}}, 64.0f,
                 TextAlignment::Centre))
        .text = "Continue";
    // Hidden in the same two ways as the card, but with its own scale, so it can appear at another
    // moment.
    button.transform().SetLocalScale(math::Vec3(0.0f));
    button.SetActive(false);
    info.discoveryButton = &button;

    // Counts the prize up as its money images land, over where they pop up.
    Label& prize = Text(scene, "PrizeText", root, {.anchor = {0.5f, 0.55f}, .position = {0.0f, 220.0f}, .size = {600.0f, 130.0f}},
                        110.0f, TextAlignment::Centre, kGold);
    prize.object().SetActive(false);
    info.prizeText = &prize;

    // A bare marker without a picture; its place is where the money images start.
    Object& spawn = Element(scene, "MoneySpawn", root, {.anchor = {0.5f, 0.55f}, .size = {10.0f, 10.0f}});
    // Only the template's name is stored, so RegisterHudTemplates must have registered it before
    // the first money image is made.
    info.moneyImageTemplate = kMoneyImageTemplate;
    info.moneySpawnPosition = spawn.GetComponent<RectTransform>();
    info.moneyTargetPosition = &moneyTarget;
    return info;
}

// Builds the blocker and one dark cover for each shop button. It walks the shop's button list, so
// BuildShop must have filled that first.
Object& BuildTutorialBlocker(Scene& scene, Object& canvas, const UpgradeUI& shop) {
    Object& blocker = Element(scene, "TutorialBlocker", canvas, {.size = {0.0f, 0.0f}});
    TutorialBlocker& covers = blocker.AddComponent<TutorialBlocker>();
    for (UpgradeButton* button : shop.upgradeButtons) {
        // Over the button's unavailable overlay: a locked button reads darker than a dear one.
        Object& cover = FullElement(scene, "TutorialCover", button->object());
        Picture(cover, {0.02f, 0.0f, 0.05f, 0.5f}).cornerRadius = 40.0f;
        cover.SetActive(false);
        // Each cover is a child of its button and not of the blocker, so it moves with the button,
        // and switching the blocker's object on or off does not show or hide it. The pair tells
        // TutorialBlocker which cover belongs to which button.
        covers.covers.push_back({button, &cover});
    }
    blocker.SetActive(false);
    return blocker;
}

// Builds the tutorial's text line and pointing hand and links them to the shop and the blocker,
// both of which must exist already.
TutorialUI& BuildTutorial(Scene& scene, Object& layer, UpgradeUI& shop, Object& blocker) {
    Object& root = FullElement(scene, "Tutorial", layer);
    TutorialUI& tutorial = root.AddComponent<TutorialUI>();
    tutorial.upgradeUI = &shop;
    tutorial.blockImage = &blocker;
    // On the line below the tap-to-speed hint; only one of the two shows at a time.
    Label& text = Display(Text(scene, "TutorialText", root,
                               {.anchor = {0.5f, 1.0f}, .pivot = {0.5f, 1.0f}, .position = {0.0f, -(kHeaderHeight + 96.0f)},
                                .size = {1040.0f, 84.0f}},
                               70.0f, TextAlignment::Centre), 6.0f);
    text.object().SetActive(false);
    tutorial.tutorialText = &text;
    // The pivot is what the tutorial places under its button: the fingertip's
    // height, and 45 units right of it, so the finger rests between the price's
    // coin and its digits and the hand stays below the price.
    Object& hand = Element(scene, "TutorialHand", root, {.pivot = {0.7f, 0.92f}, .size = {170.0f, 170.0f}});
    Picture(hand, kWhite).sprite = "Hand";
    hand.SetActive(false);
    tutorial.handTransform = hand.GetComponent<RectTransform>();
    // The places follow the order in BuildShop: merge, add coin, income. With fewer than three
    // buttons `at` throws here instead of leaving a bad pointer for later.
    tutorial.mergeCoinButton = shop.upgradeButtons.at(0)->object().GetComponent<RectTransform>();
    tutorial.addCoinButton = shop.upgradeButtons.at(1)->object().GetComponent<RectTransform>();
    tutorial.incomeButton = shop.upgradeButtons.at(2)->object().GetComponent<RectTransform>();
    return tutorial;
}

// Registers the recipe for one flying banknote. The function runs anew for each image made, under
// the parent given at that time.
void RegisterHudTemplates(TemplateLibrary& templates) {
    templates.Register(kMoneyImageTemplate, [](Scene& scene, Transform* parent) -> Object& {
        Object& image = scene.Create(kMoneyImageTemplate, parent);
        // The object comes straight from the scene and not from the Element helper, so its
        // rectangle is added and sized by hand.
        RectTransform& rect = image.AddComponent<RectTransform>();
        rect.size = {90.0f, 90.0f};
        Picture(image, kWhite).sprite = "Banknote";
        // Starts small: 90 units at 0.3 are 27, until the scale is changed.
        image.transform().SetLocalScale(math::Vec3(0.3f));
        return image;
    });
}
