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
#include "shop_ui/UpgradeUI.h"
#include "platform/audio/AudioMixer.h"
#include "platform/render/ParticleSystem.h"
#include "presentation/AudioManager.h"
#include "platform/render/Camera.h"
#include "presentation/CameraController.h"
#include "presentation/DragInputController.h"
#include "presentation/FPSFix.h"
#include "presentation/FXManager.h"
#include "presentation/TimeScaleManager.h"
#include "scenes/EndScreensLayout.h"
#include "scenes/GameData.h"
#include "scenes/GameHud.h"
#include "scenes/GameLevel.h"
#include "scenes/GameWorld.h"
#include "scenes/SettingsLayout.h"
#include "scenes/UiParts.h"
#include "settings/AdminManager.h"
#include "shop_ui/CoinCountUI.h"
#include "shop_ui/ProgressBarUI.h"
#include "shop_ui/SaveNoticeUI.h"
#include "shop_ui/StartUI.h"
#include "shop_ui/UIAnimator.h"
#include "shop_ui/UpgradeManager.h"

namespace {

// The engine's mixer with the group and parameter the audio manager
// expects (adding and exposing again on a later load changes nothing).
AudioMixer& FxMixer(AudioMixer& mixer) {
    mixer.AddGroup(mixer.master(), "FX");
    mixer.ExposeVolume("MasterVol", mixer.master());
    return mixer;
}

template <typename T>
T& Manager(Scene& scene, const char* name) {
    return scene.Create(name).AddComponent<T>();
}

// Hidden until the director fades it in at the level set-up.
StartUI& BuildStartScreen(Scene& scene, Object& canvas, GameDirector& director) {
    Object& screen = FullElement(scene, "StartScreen", canvas);
    Picture(screen, {0.05f, 0.08f, 0.16f, 0.55f});
    PanelGroup& panel = screen.AddComponent<PanelGroup>();
    panel.SetAlpha(0.0f);
    panel.interactable = false;
    panel.blocksTouches = false;
    Label& hint = Text(scene, "TapToPlay", screen, {.anchor = {0.5f, 0.5f}, .size = {900.0f, 120.0f}}, 96.0f,
                       TextAlignment::Centre);
    hint.text = "Tap To Play";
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

// Last, so it lies over every panel; a picture and a text, so touches go
// through it. In the strip above the level header, where nothing else is.
void BuildSaveNotice(Scene& scene, Object& canvas) {
    Object& bar = Element(scene, "SaveNoticeBar", canvas,
                          {.anchor = {0.5f, 1.0f}, .pivot = {0.5f, 1.0f}, .position = {0.0f, -4.0f},
                           .size = {1000.0f, 56.0f}});
    Picture(bar, {0.55f, 0.08f, 0.06f, 0.92f}).cornerRadius = 28.0f;
    SaveNoticeUI& notice = scene.Create("SaveNoticeUI").AddComponent<SaveNoticeUI>();
    notice.notice = &bar;
    notice.text = &Text(scene, "SaveNotice", bar, {.anchor = {0.5f, 0.5f}, .size = {960.0f, 52.0f}}, 38.0f,
                        TextAlignment::Centre);
    bar.SetActive(false);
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

    AudioManager& audio = Manager<AudioManager>(scene, "AudioManager");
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
    fx.moneyFx = kMoneyPopupTemplate;
    fx.celebrationParticleSystem = &scene.engine().templates().Copy<ParticleSystem>("CelebrationBurst", scene);
    director.fxManager = &fx;

    const GameWorld world = BuildGameWorld(scene, data, director);
    director.cameraPlacementManager = world.cameraPlacementManager;
    director.boardManager = world.boardManager;
    director.coinManager = world.coinManager;
    world.camera->object().AddComponent<CameraController>().camera = world.camera;
    world.camera->object().AddComponent<FPSFix>();
    scene.Create(kPopupCanvas).AddComponent<Canvas>();

    Object& canvas = scene.Create("Canvas");
    canvas.AddComponent<Canvas>();
    director.progressUI = &BuildLevelHeader(scene, canvas);
    CoinCountUI& money = BuildMoneyCounter(scene, canvas);
    director.coinCountUI = &money;
    Object& blocker = BuildTutorialBlocker(scene, canvas);
    UpgradeUI& shop = BuildShop(scene, canvas, data);
    director.upgradeUI = &shop;
    director.tutorialUI = &BuildTutorial(scene, canvas, shop, blocker);
    director.startUI = &BuildStartScreen(scene, canvas, director);
    BuildSettingsPanels(scene, canvas, director);
    const LevelEndScreens endScreens = BuildLevelEndScreens(scene, canvas, director, *money.coinIconTransform,
                                                            data.victorySettings.levelNumbersToTarget);
    director.victoryUI = endScreens.victoryUI;
    director.failUI = endScreens.failUI;
    // Over every panel and the settings button: the discovery card takes the screen while it shows.
    director.infoUI = &BuildInfo(scene, canvas, data, *money.coinIconTransform);
    BuildSaveNotice(scene, canvas);
    BuildLevelBuilder(scene, data, director);
}

void RegisterGameScene(Engine& engine, GameData& data) {
    // First, so that a level template of a game template's name cannot replace it.
    RegisterGameLevelTemplates(engine.templates(), data);
    RegisterWorldTemplates(engine.templates(), data);
    RegisterHudTemplates(engine.templates());
    engine.RegisterScene(kGameSceneIndex, [&data](Scene& scene) { BuildGameScene(scene, data); });
}
