/*
 * Assembles the shop by hand and wires its components to one another, so that a test can press
 * buttons and read money without loading the game scene. Build() makes the director first and then
 * the shop and discovery parts, which register themselves on it; one frame follows. Press() then
 * sends pointer input through the engine, and money() and SavedInt() show the result in the wallet
 * and in the shared store snapshot. Components keep pointers to the settings and upgrade records
 * held here, so a ShopScene must stay at one address once built.
 */
#pragma once
// A small game screen on the headless engine: a director with its wallet
// and upgrade manager, the shop panel with the merge, add-coin and income
// buttons, the tap-to-speed hint, and the discovery card with its backdrop,
// continue button, money images and prize text, over the shop. Purchases and the tutorial need the whole game
// scene (ShopSession.h).
//
// The director is disabled, so it is the scene's instance but sets no
// level up: the money is what the store holds. Adjust the upgrade records
// and `storage` before Build(). The screen is the reference screen, so a
// canvas unit is a screen pixel.
#include <cstdint>
#include <memory>
#include <string>

#include "core/CoinCountManager.h"
#include "core/GameDirector.h"
#include "core/Settings.h"
#include "core/UpgradeData.h"
#include "core/UpgradeManager.h"
#include "platform/backends/headless/HeadlessEngine.h"
#include "platform/store/MemoryBackend.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/PanelGroup.h"
#include "platform/ui/RectTransform.h"
#include "shop_ui/InfoUI.h"
#include "shop_ui/RectPlacement.h"
#include "shop_ui/UpgradeButton.h"
#include "shop_ui/UpgradeUI.h"

inline UpgradeData MakeUpgrade(KeyForInt key, std::string name, std::int32_t cost) {
    UpgradeData data;
    data.upgradeKey = key;
    data.upgradeName = std::move(name);
    // Built from data.upgradeName because name has been moved from by now; "Merge" gives
    // "icon-Merge".
    data.upgradeIcon = "icon-" + data.upgradeName;
    data.maxLevel = -1;
    data.cost = cost;
    data.costIncrease = 10;
    return data;
}

class ShopScene {
public:
    // In the initialiser list storage means the parameter, which is copied and not moved, so the
    // member and the backend share one snapshot. A caller can fill it beforehand.
    explicit ShopScene(std::shared_ptr<StoreSnapshot> storage = std::make_shared<StoreSnapshot>())
        : storage(storage), headless(std::make_unique<KeyValueStore>(std::make_unique<MemoryBackend>(storage))) {
        settings.iconSprites = {"coin-a", "coin-b", "coin-c"};
    }

    // Builds the screen with every reference set, then runs its first frame.
    void Build() {
        {
            // The inner block closes the assembly scope before the first frame runs.
            Scene::AssemblyScope scope(headless.scene());
            // Must come first: BuildShop and BuildInfo write through the director pointer, which
            // is null until this call.
            BuildDirector();
            Object& canvas = headless.scene().Create("Canvas");
            canvas.AddComponent<Canvas>();
            BuildShop(canvas);
            BuildInfo(canvas);
        }
        headless.RunFrame();
    }

    // Press and release on the control's screen point, one frame each.
    void Press(const Component& control) {
        // Worked out once, so the release lands on the pressed point even if the control moves or
        // scales during the frame between.
        const math::Vec2 point = RectPlacement::PivotOnScreen(*RectTransform::Of(control.object()));
        headless.PressPointer(point);
        headless.RunFrame();
        headless.ReleasePointer(point);
        headless.RunFrame();
    }

    // Needs Build() first, as the wallet is null before it.
    std::int32_t money() const { return wallet->coinCount(); }
    std::int32_t SavedInt(const std::string& key) const {
        // A key that was never saved reads as 0, the same as a saved 0, so a test cannot tell the
        // two apart. A value of another type makes std::get throw.
        auto found = storage->find(key);
        return found == storage->end() ? 0 : std::get<std::int32_t>(found->second);
    }

    std::shared_ptr<StoreSnapshot> storage;
    HeadlessEngine headless;
    Settings settings;
    // Held here by value and pointed to by the buttons. Every price starts from its own cost, 10,
    // 5 or 50, with the same increase of 10.
    UpgradeData merge = MakeUpgrade(KeyForInt::MergeCoinsLevel, "Merge", 10);
    UpgradeData addCoin = MakeUpgrade(KeyForInt::AddCoinLevel, "Add Coin", 5);
    UpgradeData income = MakeUpgrade(KeyForInt::IncomeUpgrade, "Income", 50);

    // Handles into the scene, null until Build() sets them; they own nothing.
    GameDirector* director = nullptr;
    CoinCountManager* wallet = nullptr;
    UpgradeUI* shop = nullptr;
    UpgradeButton* mergeButton = nullptr;
    UpgradeButton* addCoinButton = nullptr;
    UpgradeButton* incomeButton = nullptr;
    InfoUI* info = nullptr;
    RectTransform* moneyTarget = nullptr;

private:
    // Anchors and pivot at the parent's bottom-left corner.
    Object& Element(std::string name, Object& parent, math::Vec2 corner, math::Vec2 size) {
        Object& object = headless.scene().Create(std::move(name), &parent.transform());
        RectTransform& rect = object.AddComponent<RectTransform>();
        // With the pivot in the corner, Press() aims at a control's bottom-left corner and not its
        // middle: the merge button at {60, 100}, in a panel at the canvas origin, is pressed at
        // pixel (60, 100).
        rect.anchorMin = rect.anchorMax = rect.pivot = math::Vec2(0.0f);
        rect.anchoredPosition = corner;
        rect.size = size;
        return object;
    }

    Label& Text(std::string name, Object& parent, math::Vec2 corner, math::Vec2 size) {
        return Element(std::move(name), parent, corner, size).AddComponent<Label>();
    }

    Image& Picture(std::string name, Object& parent, math::Vec2 corner, math::Vec2 size) {
        Image& image = Element(std::move(name), parent, corner, size).AddComponent<Image>();
        // Pictures lie over controls, and the overlay covers a whole button, so they must let
        // touches through to what is beneath.
        image.takesTouches = false;
        return image;
    }

    void BuildDirector() {
        Object& object = headless.scene().Create("GameDirector");
        director = &object.AddComponent<GameDirector>();
        director->SetEnabled(false);
        wallet = &object.AddComponent<CoinCountManager>();
        director->coinCountManager = wallet;
        director->upgradeManager = &object.AddComponent<UpgradeManager>();
        director->settings = &settings;
    }

    UpgradeButton& ShopButton(UpgradeData& data, Object& panel, float left) {
        Object& object = Element(data.upgradeName + "Button", panel, {left, 100.0f}, {300.0f, 200.0f});
        object.AddComponent<Image>();
        UpgradeButton& shopButton = object.AddComponent<UpgradeButton>();
        // Points at the scene's own record and copies nothing, so the button and the test look at
        // the same upgrade.
        shopButton.upgradeData = &data;
        shopButton.button = &object.AddComponent<Button>();
        shopButton.nameText = &Text("Name", object, {0.0f, 140.0f}, {300.0f, 60.0f});
        shopButton.levelText = &Text("Level", object, {0.0f, 80.0f}, {300.0f, 60.0f});
        shopButton.costText = &Text("Cost", object, {0.0f, 0.0f}, {300.0f, 60.0f});
        shopButton.upgradeIcon = &Picture("Icon", object, {10.0f, 10.0f}, {60.0f, 60.0f});
        shopButton.overlay = &Picture("Overlay", object, {0.0f, 0.0f}, {300.0f, 200.0f}).object();
        return shopButton;
    }

    void BuildShop(Object& canvas) {
        Object& panel = Element("Shop", canvas, {0.0f, 0.0f}, {1080.0f, 400.0f});
        shop = &panel.AddComponent<UpgradeUI>();
        shop->canvasGroup = &panel.AddComponent<PanelGroup>();
        // Three buttons 300 wide at 60, 390 and 720 leave gaps of 30 and end at 1020, inside the
        // panel's 1080, so no press can hit a neighbour.
        mergeButton = &ShopButton(merge, panel, 60.0f);
        addCoinButton = &ShopButton(addCoin, panel, 390.0f);
        incomeButton = &ShopButton(income, panel, 720.0f);
        shop->upgradeButtons = {mergeButton, addCoinButton, incomeButton};
        director->upgradeUI = shop;
    }

    void BuildInfo(Object& canvas) {
        Object& object = headless.scene().Create("InfoUI");
        info = &object.AddComponent<InfoUI>();
        director->infoUI = info;
        info->settings = &settings;
        info->tapToSpeedText = &Text("TapToSpeed", canvas, {340.0f, 500.0f}, {400.0f, 80.0f}).object();
        info->tapToSpeedText->SetActive(false);

        Object& backdrop = Element("DiscoveryBackdrop", canvas, {0.0f, 0.0f}, {1080.0f, 1920.0f});
        backdrop.AddComponent<Image>();
        info->discoveryBackdrop = &backdrop.AddComponent<PanelGroup>();
        backdrop.SetActive(false);

        Object& card = Element("DiscoveryCard", canvas, {140.0f, 700.0f}, {800.0f, 700.0f});
        card.AddComponent<Image>();
        // Zero scale comes on top of being inactive, so switching the card on shows nothing until
        // something scales it up.
        card.transform().SetLocalScale(math::Vec3(0.0f));
        card.SetActive(false);
        info->discoveryTransform = &card;
        info->discoveryTitle = &Text("DiscoveryTitle", card, {0.0f, 560.0f}, {800.0f, 100.0f});
        info->discoveryInfo = &Text("DiscoveryInfo", card, {0.0f, 460.0f}, {800.0f, 100.0f});
        info->discoveryIcon = &Picture("DiscoveryIcon", card, {300.0f, 220.0f}, {200.0f, 200.0f});
        info->discoveryRays = &Picture("DiscoveryRays", card, {250.0f, 170.0f}, {300.0f, 300.0f}).transform();

        // Lies within the card's rectangle but is a child of the canvas, so the card's scale and
        // active flag do not reach it and it has to be shown separately.
        Object& button = Element("ContinueButton", canvas, {390.0f, 740.0f}, {300.0f, 120.0f});
        button.AddComponent<Image>();
        button.AddComponent<Button>();
        button.transform().SetLocalScale(math::Vec3(0.0f));
        button.SetActive(false);
        info->discoveryButton = &button;

        info->prizeText = &Text("PrizeText", canvas, {340.0f, 1200.0f}, {400.0f, 100.0f});
        info->prizeText->object().SetActive(false);
        info->moneySpawnPosition = RectTransform::Of(Picture("MoneySpawn", canvas, {540.0f, 1000.0f}, {10.0f, 10.0f}).object());
        moneyTarget = RectTransform::Of(Picture("MoneyTarget", canvas, {100.0f, 1700.0f}, {100.0f, 100.0f}).object());
        info->moneyTargetPosition = moneyTarget;
        info->moneyImageTemplate = "MoneyImage";
        // The name must match moneyImageTemplate above. Each call builds a fresh image in the
        // scene it is given; the lambda captures nothing, so it does not depend on this object.
        // The images start at zero scale and take no touches, so they cannot swallow a press while
        // they fly.
        headless.engine().templates().Register("MoneyImage", [](Scene& scene, Transform* parent) -> Object& {
            Object& image = scene.Create("MoneyImage", parent);
            RectTransform& rect = image.AddComponent<RectTransform>();
            rect.size = math::Vec2(60.0f);
            image.AddComponent<Image>().takesTouches = false;
            image.transform().SetLocalScale(math::Vec3(0.0f));
            return image;
        });
    }
};
