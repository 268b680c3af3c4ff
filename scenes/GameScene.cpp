#include "scenes/GameScene.h"

#include <string>

#include "core/CoinCountManager.h"
#include "core/GameDirector.h"
#include "core/LevelManager.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/PanelGroup.h"
#include "platform/ui/RectTransform.h"
#include "presentation/DragInputController.h"
#include "presentation/TimeScaleManager.h"
#include "scenes/GameData.h"
#include "settings/AdminManager.h"
#include "shop_ui/CoinCountUI.h"
#include "shop_ui/ProgressBarUI.h"
#include "shop_ui/StartUI.h"
#include "shop_ui/UIAnimator.h"
#include "shop_ui/UpgradeManager.h"

namespace {

// Canvas units on the 1080 x 1920 reference screen.
struct Placement {
    math::Vec2 anchor{0.5f};  // both anchors at one point of the parent
    math::Vec2 pivot{0.5f};
    math::Vec2 position{0.0f};
    math::Vec2 size{100.0f};
};

constexpr math::Vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr math::Vec4 kGold{1.0f, 0.78f, 0.2f, 1.0f};

Object& Element(Scene& scene, std::string name, Object& parent, const Placement& at) {
    Object& object = scene.Create(std::move(name), &parent.transform());
    RectTransform& rect = object.AddComponent<RectTransform>();
    rect.anchorMin = rect.anchorMax = at.anchor;
    rect.pivot = at.pivot;
    rect.anchoredPosition = at.position;
    rect.size = at.size;
    return object;
}

// Stretched over the whole parent.
Object& FullElement(Scene& scene, std::string name, Object& parent) {
    Object& object = scene.Create(std::move(name), &parent.transform());
    RectTransform& rect = object.AddComponent<RectTransform>();
    rect.anchorMin = math::Vec2(0.0f);
    rect.anchorMax = math::Vec2(1.0f);
    rect.size = math::Vec2(0.0f);
    return object;
}

// Pictures on the HUD only show: a touch on them still reaches the board.
Image& Picture(Object& object, math::Vec4 colour) {
    Image& image = object.AddComponent<Image>();
    image.colour = colour;
    image.takesTouches = false;
    return image;
}

Label& Text(Scene& scene, std::string name, Object& parent, const Placement& at, float fontSize,
            TextAlignment alignment, math::Vec4 colour = kWhite) {
    Label& label = Element(scene, std::move(name), parent, at).AddComponent<Label>();
    label.fontSize = fontSize;
    label.alignment = alignment;
    label.colour = colour;
    return label;
}

template <typename T>
T& Manager(Scene& scene, const char* name) {
    return scene.Create(name).AddComponent<T>();
}

// Hidden until the director fades it in at the level set-up.
StartUI& BuildStartScreen(Scene& scene, Object& canvas) {
    Object& screen = FullElement(scene, "StartScreen", canvas);
    Picture(screen, {0.05f, 0.08f, 0.16f, 0.55f});
    PanelGroup& panel = screen.AddComponent<PanelGroup>();
    panel.SetAlpha(0.0f);
    panel.interactable = false;
    panel.blocksTouches = false;
    Label& hint = Text(scene, "TapToPlay", screen, {.anchor = {0.5f, 0.3f}, .size = {900.0f, 120.0f}}, 96.0f,
                       TextAlignment::Centre);
    hint.text = "Tap To Play";
    UIAnimator& pulse = hint.object().AddComponent<UIAnimator>();
    pulse.scaleAmount = 1.1f;
    pulse.scaleDuration = 0.8f;
    pulse.levitationAmount = 12.0f;
    pulse.levitationDuration = 0.8f;
    StartUI& start = screen.AddComponent<StartUI>();
    start.canvasGroup = &panel;
    return start;
}

ProgressBarUI& BuildLevelHeader(Scene& scene, Object& canvas) {
    Object& header = Element(scene, "LevelHeader", canvas,
                             {.anchor = {0.5f, 1.0f}, .pivot = {0.5f, 1.0f}, .position = {0.0f, -60.0f},
                              .size = {760.0f, 190.0f}});
    ProgressBarUI& progress = header.AddComponent<ProgressBarUI>();
    progress.levelText = &Text(scene, "LevelText", header,
                               {.anchor = {0.5f, 1.0f}, .pivot = {0.5f, 1.0f}, .size = {760.0f, 90.0f}}, 72.0f,
                               TextAlignment::Centre);
    progress.levelText->colour.a = 0.0f;  // faded in with the first level number
    Object& bar = Element(scene, "ProgressBar", header,
                          {.anchor = {0.5f, 0.0f}, .pivot = {0.5f, 0.0f}, .position = {0.0f, 20.0f},
                           .size = {520.0f, 44.0f}});
    Picture(bar, {1.0f, 1.0f, 1.0f, 0.2f}).cornerRadius = 22.0f;
    Object& fill = FullElement(scene, "ProgressBarFill", bar);
    progress.progressBarFill = &Picture(fill, kGold);
    progress.progressBarFill->cornerRadius = 22.0f;
    progress.progressBarFill->SetFillAmount(0.0f);
    progress.currentLevelText = &Text(scene, "CurrentLevelText", header,
                                      {.anchor = {0.0f, 0.0f}, .pivot = {0.0f, 0.0f}, .position = {0.0f, 12.0f},
                                       .size = {110.0f, 60.0f}},
                                      48.0f, TextAlignment::Left);
    progress.nextLevelText = &Text(scene, "NextLevelText", header,
                                   {.anchor = {1.0f, 0.0f}, .pivot = {1.0f, 0.0f}, .position = {0.0f, 12.0f},
                                    .size = {110.0f, 60.0f}},
                                   48.0f, TextAlignment::Right);
    return progress;
}

CoinCountUI& BuildMoneyCounter(Scene& scene, Object& canvas) {
    Object& counter = Element(scene, "MoneyCounter", canvas,
                              {.anchor = {0.0f, 1.0f}, .pivot = {0.0f, 1.0f}, .position = {40.0f, -300.0f},
                               .size = {520.0f, 170.0f}});
    Picture(counter, {1.0f, 1.0f, 1.0f, 0.12f}).cornerRadius = 36.0f;
    CoinCountUI& money = counter.AddComponent<CoinCountUI>();
    // The icon hops from anchored y 0, so it sits on a holder that places it.
    Object& iconHolder = Element(scene, "CoinIconHolder", counter,
                                 {.anchor = {0.0f, 1.0f}, .pivot = {0.0f, 1.0f}, .position = {20.0f, -15.0f},
                                  .size = {80.0f, 80.0f}});
    Object& icon = FullElement(scene, "CoinIcon", iconHolder);
    Picture(icon, kWhite).sprite = "Coin1";
    money.coinIconTransform = icon.GetComponent<RectTransform>();
    money.coinCountText = &Text(scene, "CoinCountText", counter,
                                {.anchor = {0.0f, 1.0f}, .pivot = {0.0f, 1.0f}, .position = {120.0f, -10.0f},
                                 .size = {380.0f, 90.0f}},
                                72.0f, TextAlignment::Left);
    money.incomeText = &Text(scene, "IncomeText", counter,
                             {.anchor = {0.0f, 0.0f}, .pivot = {0.0f, 0.0f}, .position = {20.0f, 10.0f},
                              .size = {480.0f, 60.0f}},
                             44.0f, TextAlignment::Left, kGold);
    money.SetIncome(0.0f);
    return money;
}

}  // namespace

void BuildGameScene(Scene& scene, GameData& data) {
    GameDirector& director = Manager<GameDirector>(scene, "GameDirector");
    director.settings = &data.settings;
    director.overrideSwitch = &data.overrideSwitch;

    AdminManager& admin = Manager<AdminManager>(scene, "AdminManager");
    admin.adminSwitch = &data.adminSwitch;
    LevelManager& level = Manager<LevelManager>(scene, "LevelManager");
    level.adminManager = &admin;
    level.overrideSwitch = &data.overrideSwitch;
    CoinCountManager& wallet = Manager<CoinCountManager>(scene, "CoinCountManager");
    wallet.overrideSwitch = &data.overrideSwitch;
    TimeScaleManager& clock = Manager<TimeScaleManager>(scene, "TimeScaleManager");
    clock.overrideSwitch = &data.overrideSwitch;

    director.adminManager = &admin;
    director.levelManager = &level;
    director.coinCountManager = &wallet;
    director.timeScaleManager = &clock;
    director.upgradeManager = &Manager<UpgradeManager>(scene, "UpgradeManager");
    director.dragInputController = &Manager<DragInputController>(scene, "DragInputController");

    Object& canvas = scene.Create("Canvas");
    canvas.AddComponent<Canvas>();
    director.progressUI = &BuildLevelHeader(scene, canvas);
    director.coinCountUI = &BuildMoneyCounter(scene, canvas);
    director.startUI = &BuildStartScreen(scene, canvas);
}

void RegisterGameScene(Engine& engine, GameData& data) {
    engine.RegisterScene(kGameSceneIndex, [&data](Scene& scene) { BuildGameScene(scene, data); });
}
