/*
 * Builds the game scene in one pass by creating objects, adding components and storing their
 * addresses in one another. The director comes first and is the hub: managers, world and panels
 * are made after it and set on it as they appear, while GameSceneParts keeps the references that
 * later builders are handed. The interface goes on one canvas, layer by layer. Settings, switches
 * and sounds are borrowed from GameData, so that data has to outlive the scene. Registration puts
 * the templates in place first, then stores the builder for the engine to run.
 */
#include "scenes/GameScene.h"

#include <string>

#include "board/BoardManager.h"
#include "core/AdminManager.h"
#include "core/CoinCountManager.h"
#include "core/GameDirector.h"
#include "core/UpgradeManager.h"
#include "level/LevelManager.h"
#include "platform/audio/AudioMixer.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/PanelGroup.h"
#include "platform/ui/RectTransform.h"
#include "presentation/AudioManager.h"
#include "presentation/CameraController.h"
#include "presentation/CameraPlacementManager.h"
#include "presentation/DragInputController.h"
#include "presentation/FPSFix.h"
#include "presentation/FXManager.h"
#include "presentation/TimeScaleManager.h"
#include "scenes/EndScreensLayout.h"
#include "scenes/GameData.h"
#include "scenes/GameHud.h"
#include "scenes/GameLevel.h"
#include "scenes/GameSceneParts.h"
#include "scenes/GameWorld.h"
#include "scenes/SettingsLayout.h"
#include "scenes/UiParts.h"
#include "shop_ui/CoinCountUI.h"
#include "shop_ui/InfoUI.h"
#include "shop_ui/ProgressBarUI.h"
#include "shop_ui/SaveNoticeUI.h"
#include "shop_ui/StartUI.h"
#include "shop_ui/TutorialUI.h"
#include "shop_ui/UIAnimator.h"
#include "shop_ui/UpgradeUI.h"

namespace {

constexpr math::Vec4 kHeaderFace{0.17f, 0.106f, 0.24f, 1.0f};
constexpr float kBleed = 400.0f;  // canvas units a background reaches past the screen's edge

// The engine's mixer with the group and parameter the audio manager
// expects (adding and exposing again on a later load changes nothing).
AudioMixer& FxMixer(AudioMixer& mixer) {
    mixer.AddGroup(mixer.master(), "FX");
    mixer.ExposeVolume("MasterVol", mixer.master());
    return mixer;
}

// The callers keep the address of the returned component in other managers, so an object made here
// must not be destroyed while the rest of the scene still uses it.
template <typename T>
T& Manager(Scene& scene, const char* name) {
    return scene.Create(name).AddComponent<T>();
}

// Hidden until the director fades it in at the level set-up.
StartUI& BuildStartScreen(Scene& scene, Object& canvas, GameDirector& director) {
    Object& screen = FullElement(scene, "StartScreen", canvas);
    Picture(screen, {0.05f, 0.08f, 0.16f, 0.55f});
    PanelGroup& panel = screen.AddComponent<PanelGroup>();
    // Alpha alone would only make the screen invisible. The two flags below also keep the hidden
    // full-screen panel from taking touches meant for what lies beneath it.
    panel.SetAlpha(0.0f);
    panel.interactable = false;
    panel.blocksTouches = false;
    Label& hint = Display(Text(scene, "TapToPlay", screen, {.anchor = {0.5f, 0.5f}, .size = {900.0f, 120.0f}}, 104.0f,
                               TextAlignment::Centre), 7.0f);
    hint.text = "Tap To Play";
    // The animator sits on the hint's own object, so the pulse and the bobbing move the words
    // while the dim picture behind them stays still.
    UIAnimator& pulse = hint.object().AddComponent<UIAnimator>();
    pulse.scaleAmount = 1.1f;
    pulse.scaleDuration = 0.8f;
    pulse.levitationAmount = 12.0f;
    pulse.levitationDuration = 0.8f;
    StartUI& start = screen.AddComponent<StartUI>();
    start.gameDirector = &director;
    start.canvasGroup = &panel;
    return start;
}

// The dark band behind the level header and the money counter: it reaches
// past the screen's top and sides, so it leaves no seam at any size or
// inset, and ends in one straight edge below the counter and the settings
// button.
void BuildHeaderBand(Scene& scene, Object& layer) {
    // The pivot is the bottom edge, placed kHeaderHeight below the layer's top. With a height of
    // kHeaderHeight + 400 the band therefore ends 400 units above that top, and its width adds 400
    // on each side of the reference width. Changing kHeaderHeight moves the lower edge only.
    Object& band = Element(scene, "HeaderBand", layer,
                           {.anchor = {0.5f, 1.0f}, .pivot = {0.5f, 0.0f}, .position = {0.0f, -kHeaderHeight},
                            .size = {Canvas::referenceSize.x + 2.0f * kBleed, kHeaderHeight + kBleed}});
    Picture(band, kHeaderFace);
    // Pivoted at its top edge and given the band's lower edge as position, so this strip hangs 16
    // units below the band and must keep the same offset and width to follow it.
    Object& shade = Element(scene, "HeaderShade", layer,
                            {.anchor = {0.5f, 1.0f}, .pivot = {0.5f, 1.0f}, .position = {0.0f, -kHeaderHeight},
                             .size = {Canvas::referenceSize.x + 2.0f * kBleed, 16.0f}});
    Picture(shade, {0.0f, 0.0f, 0.0f, 0.25f});
}

ProgressBarUI& BuildLevelHeader(Scene& scene, Object& layer) {
    // The header spans 22 to 158 units below the layer's top. The level text fills 22 to 98 and
    // the bar 110 to 150, so the two do not touch.
    Object& header = Element(scene, "LevelHeader", layer,
                             {.anchor = {0.5f, 1.0f}, .pivot = {0.5f, 1.0f}, .position = {0.0f, -22.0f},
                              .size = {760.0f, 136.0f}});
    ProgressBarUI& progress = header.AddComponent<ProgressBarUI>();
    progress.levelText = &Display(Text(scene, "LevelText", header,
                                       {.anchor = {0.5f, 1.0f}, .pivot = {0.5f, 1.0f}, .size = {760.0f, 76.0f}}, 68.0f,
                                       TextAlignment::Centre));
    progress.levelText->colour.a = 0.0f;  // faded in with the first level number
    Object& bar = Element(scene, "ProgressBar", header,
                          {.anchor = {0.5f, 0.0f}, .pivot = {0.5f, 0.0f}, .position = {0.0f, 8.0f},
                           .size = {520.0f, 40.0f}});
    // A radius of half the height, 20 of 40, gives fully round ends. The fill uses the same radius
    // because it covers the same rectangle; change the bar's height and both radii need to follow.
    Picture(bar, {1.0f, 1.0f, 1.0f, 0.2f}).cornerRadius = 20.0f;
    Object& fill = FullElement(scene, "ProgressBarFill", bar);
    progress.progressBarFill = &Picture(fill, kGold);
    progress.progressBarFill->cornerRadius = 20.0f;
    // Starts empty, so the bar shows no progress before a real amount is set.
    progress.progressBarFill->SetFillAmount(0.0f);
    // The bar is centred, 520 of the header's 760 units, so it runs from 120 to 640. This label
    // takes 0 to 110 and the next level's 650 to 760, which leaves a gap of 10 on each side. A
    // wider bar would run under the numbers.
    progress.currentLevelText = &Display(Text(scene, "CurrentLevelText", header,
                                              {.anchor = {0.0f, 0.0f}, .pivot = {0.0f, 0.0f}, .size = {110.0f, 56.0f}},
                                              50.0f, TextAlignment::Left), 4.0f);
    progress.nextLevelText = &Display(Text(scene, "NextLevelText", header,
                                           {.anchor = {1.0f, 0.0f}, .pivot = {1.0f, 0.0f}, .size = {110.0f, 56.0f}},
                                           50.0f, TextAlignment::Right), 4.0f);
    return progress;
}

// Below the level header, level with the settings button.
CoinCountUI& BuildMoneyCounter(Scene& scene, Object& layer) {
    Object& counter = Element(scene, "MoneyCounter", layer,
                              {.anchor = {0.0f, 1.0f}, .pivot = {0.0f, 1.0f}, .position = {30.0f, -kHeaderRowTop},
                               .size = {520.0f, kHeaderRowHeight}});
    Picture(counter, {1.0f, 1.0f, 1.0f, 0.12f}).cornerRadius = 36.0f;
    CoinCountUI& money = counter.AddComponent<CoinCountUI>();
    // The icon hops from anchored y 0, so it sits on a holder that places it.
    Object& iconHolder = Element(scene, "CoinIconHolder", counter,
                                 {.anchor = {0.0f, 1.0f}, .pivot = {0.0f, 1.0f}, .position = {20.0f, -14.0f},
                                  .size = {80.0f, 80.0f}});
    Object& icon = FullElement(scene, "CoinIcon", iconHolder);
    Picture(icon, kWhite).sprite = "Coin1";
    // BuildGameScene dereferences this pointer twice later, for the end screens and for the
    // discovery card's flying money, so it has to be set before the counter is returned.
    money.coinIconTransform = icon.GetComponent<RectTransform>();
    // The icon ends at x 100 (20 + 80) and the text runs from 116 to 506, inside the counter's
    // 520.
    money.coinCountText = &Display(Text(scene, "CoinCountText", counter,
                                        {.anchor = {0.0f, 1.0f}, .pivot = {0.0f, 1.0f}, .position = {116.0f, -8.0f},
                                         .size = {390.0f, 88.0f}},
                                        78.0f, TextAlignment::Left));
    money.incomeText = &Text(scene, "IncomeText", counter,
                             {.anchor = {0.0f, 0.0f}, .pivot = {0.0f, 0.0f}, .position = {22.0f, 8.0f},
                              .size = {480.0f, 56.0f}},
                             46.0f, TextAlignment::Left, kGold);
    // Called only once incomeText is assigned, so that the counter starts from a defined income of
    // zero.
    money.SetIncome(0.0f);
    return money;
}

// Last, so it lies over every panel; a picture and a text, so touches go
// through it. In the strip above the level header, where nothing else is.
void BuildSaveNotice(Scene& scene, Object& layer) {
    Object& bar = Element(scene, "SaveNoticeBar", layer,
                          {.anchor = {0.5f, 1.0f}, .pivot = {0.5f, 1.0f}, .position = {0.0f, -4.0f},
                           .size = {1000.0f, 56.0f}});
    Picture(bar, {0.55f, 0.08f, 0.06f, 0.92f}).cornerRadius = 28.0f;
    // The component lives on an object of its own, outside the bar. Were it on the bar, switching
    // the bar off would switch off the component that has to bring it back.
    SaveNoticeUI& notice = scene.Create("SaveNoticeUI").AddComponent<SaveNoticeUI>();
    notice.notice = &bar;
    notice.text = &Text(scene, "SaveNotice", bar, {.anchor = {0.5f, 0.5f}, .size = {960.0f, 52.0f}}, 44.0f,
                        TextAlignment::Centre);
    bar.SetActive(false);
}

}  // namespace

void BuildGameScene(Scene& scene, GameData& data) {
    GameDirector& director = Manager<GameDirector>(scene, "GameDirector");
    // Shares the director's object, and so its lifetime. It is filled piece by piece below, so a
    // builder that is handed parts can read only what has been stored by then.
    GameSceneParts& parts = director.object().AddComponent<GameSceneParts>();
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
    director.levelManager = parts.levelManager = &level;
    director.coinCountManager = &wallet;
    director.timeScaleManager = parts.timeScaleManager = &clock;
    director.upgradeManager = &Manager<UpgradeManager>(scene, "UpgradeManager");
    director.dragInputController = &Manager<DragInputController>(scene, "DragInputController");

    AudioManager& audio = Manager<AudioManager>(scene, "AudioManager");
    // The mixer belongs to the engine, not to the scene, so its groups and exposed volume are
    // still there at the next load.
    audio.mixer = &FxMixer(scene.engine().audio().mixer());
    audio.soundEffectLibrary = &data.soundEffects;
    director.audioManager = &audio;
    FXManager& fx = Manager<FXManager>(scene, "FXManager");
    fx.audioManager = &audio;
    fx.timeScaleManager = &clock;
    fx.collisionPS = "CollisionBurst";
    fx.mergePS = "MergeBurst";
    fx.coinSuccessPS = "CoinSuccessBurst";
    fx.entryPS = "EntryBurst";
    fx.tapPS = "TapBurst";
    fx.moneyFx = kMoneyPopupTemplate;
    // One pooled popup for each income field: a layout with six fields asks for 6, and one with
    // none asks for 0.
    fx.moneyFxPooled = static_cast<int>(data.layout.incomeFields.size());
    fx.missFx = kMissPopupTemplate;
    // Unlike the bursts above, which are given by name, this one is copied into the scene at once,
    // so its template must be registered before the scene is built.
    fx.celebrationParticleSystem = &scene.engine().templates().Copy<ParticleSystem>("CelebrationBurst", scene);
    director.fxManager = parts.fxManager = &fx;

    // Comes after the managers are wired, because the world builder is handed the director and
    // should find its wallet, clock, audio and effects already set.
    const GameWorld world = BuildGameWorld(scene, data, director);
    director.cameraPlacementManager = parts.cameraPlacementManager = world.cameraPlacementManager;
    director.boardManager = parts.boardManager = world.boardManager;
    director.coinManager = world.coinManager;
    world.camera->object().AddComponent<CameraController>().camera = world.camera;
    world.camera->object().AddComponent<FPSFix>();
    // A separate canvas, left empty. No pointer to it is kept here, so kPopupCanvas is what
    // identifies it afterwards.
    scene.Create(kPopupCanvas).AddComponent<Canvas>();

    // The order of the calls below is the stacking order: header, shop, tutorial, start screen,
    // settings, end screens, discovery card, save notice. Moving one changes what covers what. A
    // SafeLayer written as an argument is created before the builder that receives it runs.
    Object& canvas = scene.Create("Canvas");
    canvas.AddComponent<Canvas>();
    // Each layer keeps its elements clear of the device's insets; the dim
    // overlays between them cover the whole screen.
    Object& hud = SafeLayer(scene, "HudLayer", canvas);
    BuildHeaderBand(scene, hud);
    director.progressUI = &BuildLevelHeader(scene, hud);
    CoinCountUI& money = BuildMoneyCounter(scene, hud);
    director.coinCountUI = &money;
    UpgradeUI& shop = BuildShop(scene, SafeLayer(scene, "ShopLayer", canvas), data);
    director.upgradeUI = parts.upgradeUI = &shop;
    // Needs the finished shop, since the covers become children of its buttons, and goes before
    // the tutorial, which takes the blocker by reference.
    Object& blocker = BuildTutorialBlocker(scene, canvas, shop);
    TutorialUI& tutorial = BuildTutorial(scene, SafeLayer(scene, "TutorialLayer", canvas), shop, blocker);
    director.tutorialUI = &tutorial;
    director.startUI = parts.startUI = &BuildStartScreen(scene, canvas, director);
    // parts.infoUI is still unset at this point, because the discovery card is built later to lie
    // on top; the settings builder must not read it during this call.
    BuildSettingsPanels(scene, SafeLayer(scene, "SettingsLayer", canvas), director, parts);
    // Takes the canvas itself rather than a safe layer, so the end screens can cover the whole
    // screen. The counter's icon is passed along, which is why the counter has to exist first.
    const LevelEndScreens endScreens = BuildLevelEndScreens(scene, canvas, director, *money.coinIconTransform,
                                                            data.victorySettings.levelNumbersToTarget);
    director.victoryUI = endScreens.victoryUI;
    director.failUI = endScreens.failUI;
    // Over every panel and the settings button: the discovery card takes the screen while it shows.
    InfoUI& info = BuildInfo(scene, SafeLayer(scene, "InfoLayer", canvas), data, *money.coinIconTransform);
    // The tutorial was built before the card, so its pointer to the card can only be filled in
    // now.
    director.infoUI = parts.infoUI = tutorial.infoUI = &info;
    BuildSaveNotice(scene, SafeLayer(scene, "NoticeLayer", canvas));
    BuildLevelBuilder(scene, data, director, parts);
}

void RegisterGameScene(Engine& engine, GameData& data) {
    // First, so that a level template of a game template's name cannot replace it.
    RegisterGameLevelTemplates(engine.templates(), data);
    RegisterWorldTemplates(engine.templates(), data);
    RegisterHudTemplates(engine.templates());
    // The lambda holds data by reference and runs later, when the scene is loaded, so the GameData
    // must stay at the same address for as long as the engine can load this scene.
    engine.RegisterScene(kGameSceneIndex, [&data](Scene& scene) { BuildGameScene(scene, data); });
}
