// screenshots --out DIR [--data-dir D]: plays the game in a window (works
// under Xvfb) as a new player would, touching its controls through the
// pointer, and writes a PNG of each moment worth looking at into DIR: the
// intro and the loading ring, the first session (tutorial hands, a bought
// coin in flight, a coin in a slot, money pop-ups, a merge, the discovery
// card and its money), the settings and administrator panels (the latter
// from the tester data, with a level typed), and the level-end screens with
// the chest and the multiplier. Then a new player's first five minutes,
// played by the sim's model of a new person after one tap on the board, in the
// window and at three phone sizes (drawn offscreen at the phone's device
// pixels, as the page is), into DIR/first-five-minutes/<size>/. Beside each
// PNG goes the UI dump of that frame (NAME.json, see coinboard-sim
// --ui-dump). Each scene starts from an empty store in memory. Only shot
// frames are drawn. Prints one line per file; exits 1 when a moment never
// came, and stops at once with status 1 when DIR cannot be made or a file
// cannot be written (the log's line on stderr says why).
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>
#include <string>
#include <system_error>

#include <CLI/CLI.hpp>
#include <SDL.h>

#include "apps/coinboard-sim/GameScreen.h"
#include "apps/coinboard-sim/HumanPlayer.h"
#include "apps/coinboard-sim/UiDump.h"
#include "board/Coin.h"
#include "core/CoinCountManager.h"
#include "core/GameDirector.h"
#include "core/Persistence.h"
#include "level/LevelManager.h"
#include "platform/backends/desktop/DesktopWindow.h"
#include "platform/backends/desktop/Screenshot.h"
#include "platform/data/Data.h"
#include "platform/engine/Engine.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/scene/Object.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/MemoryBackend.h"
#include "platform/ui/Button.h"
#include "platform/ui/PanelGroup.h"
#include "platform/ui/RectTransform.h"
#include "scenes/GameSceneParts.h"
#include "scenes/GameData.h"
#include "scenes/GameScene.h"
#include "scenes/GameWorld.h"
#include "scenes/StartupScene.h"
#include "shop_ui/FailUI.h"
#include "shop_ui/InfoUI.h"
#include "shop_ui/UpgradeButton.h"
#include "shop_ui/UpgradeUI.h"
#include "shop_ui/VictoryUI.h"
#include "tools/screenshots/OffscreenTarget.h"

namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;

// Thrown by a shot that could not be written, after the log has said why:
// every later shot would fail alike.
struct ShotNotWritten {};

// One run of the engine in the window, frame by frame, with touches at
// named objects and shots of chosen frames.
class Shooter {
public:
    Shooter(DesktopWindow& window, Log& log, std::filesystem::path out)
        : _window(window), _log(log), _out(std::move(out)), _renderer(log) {}

    bool ok() const { return _ok; }

    // `target` null: the window. Shots of a target are drawn into it, and
    // the engine sees a screen of its size.
    void Use(Engine& engine, const OffscreenTarget* target = nullptr) {
        _engine = &engine;
        _target = target;
        _beforeFrame = nullptr;
    }
    // Called before each frame with the unscaled seconds the frame ends at.
    void PlayedBy(std::function<void(float)> player) { _beforeFrame = std::move(player); }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame("");
    }
    // Runs frames until `ready` holds (at most `limit` frames); false when it never did.
    bool Until(const std::function<bool()>& ready, int limit, const char* what) {
        for (int i = 0; i < limit; ++i) {
            if (ready()) return true;
            Frame("");
        }
        Missed(what);
        return false;
    }
    // A moment that never came.
    void Missed(const char* what) {
        std::printf("screenshots: %s never happened\n", what);
        _ok = false;
    }
    // Runs one frame and writes it to DIR/name.png.
    void Shot(const std::string& name) { Frame(name); }

    // A press and release at the centre of `object`, seen by the next frame.
    void Touch(const Object* object, const char* what) {
        const RectTransform* rect = object != nullptr ? RectTransform::Of(*object) : nullptr;
        if (rect == nullptr) {
            std::printf("screenshots: no %s to touch\n", what);
            _ok = false;
            return;
        }
        math::Vec2 centre{0.0f};
        for (math::Vec2 corner : rect->ScreenCorners()) centre += corner * 0.25f;
        _engine->input().Queue(Input::EventKind::Down, centre);
        _engine->input().Queue(Input::EventKind::Up, centre);
        Frame("");
    }
    void Touch(const char* objectName) { Touch(_engine->scene().Find(objectName), objectName); }
    // A press and release at a point given as shares of the screen's width and height.
    void TouchScreen(Engine& engine, math::Vec2 share) {
        const math::Vec2 point = share * engine.input().screenSize();
        engine.input().Queue(Input::EventKind::Down, point);
        engine.input().Queue(Input::EventKind::Up, point);
        Frame("");
    }

private:
    void Frame(const std::string& shot) {
        _window.Poll(_engine->input(), _engine->ui().textEntry());
        if (_target != nullptr) _engine->input().SetScreenSize(_target->pixels());
        if (_beforeFrame) _beforeFrame(_engine->clock().unscaledTime() + kFrameSeconds);
        _engine->RunFrame(kFrameSeconds);
        if (shot.empty()) return;  // nobody looks at it
        const math::Vec2 pixels = _target != nullptr ? _target->pixels() : _window.drawableSize();
        _renderer.Draw(_engine->renderer().drawList(), pixels, _target != nullptr ? _target->framebuffer() : 0);
        const std::filesystem::path file = _out / (shot + ".png");
        std::error_code ignored;  // a folder that cannot be made fails the write, which says so
        std::filesystem::create_directories(file.parent_path(), ignored);
        if (!WriteScreenshot(file, pixels, _log)) throw ShotNotWritten{};
        std::printf("%s\n", file.string().c_str());
        std::filesystem::path dumpFile = file;
        if (auto fault = UiDump::Take(*_engine).Write(dumpFile.replace_extension(".json"))) {
            _log.Write("screenshots: " + *fault);
            throw ShotNotWritten{};
        }
        _window.Present();
    }

    DesktopWindow& _window;
    Log& _log;
    std::filesystem::path _out;
    GlRenderer _renderer;
    Engine* _engine = nullptr;
    const OffscreenTarget* _target = nullptr;
    std::function<void(float)> _beforeFrame;
    bool _ok = true;
};

std::unique_ptr<KeyValueStore> EmptyStore() { return std::make_unique<KeyValueStore>(std::make_unique<MemoryBackend>()); }

const Object* ShopButton(KeyForInt key) {
    UpgradeButton* button = GameSceneParts::Of(*GameDirector::instance()).upgradeUI->GetButtonWithKey(key);
    return button != nullptr ? &button->object() : nullptr;
}

bool IsShown(Engine& engine, const char* name) {
    const Object* object = engine.scene().Find(name);
    return object != nullptr && object->IsActiveInHierarchy();
}

// The intro, then the loading ring of a publisher SDK that is ready only after ten seconds.
void ShootStartup(Shooter& camera, Log& log, GameData& data, const StartupSceneData& startup) {
    Engine engine(EmptyStore(), log);
    RegisterGameScene(engine, data);
    RegisterStartupScene(engine, startup);
    engine.publisherSdk().SetReadyDelayFrames(600);
    engine.LoadScene(kStartupSceneIndex);
    camera.Use(engine);
    camera.Frames(60);
    camera.Shot("intro-1s");
    camera.Frames(119);
    camera.Shot("intro-3s");
    camera.Frames(239);
    camera.Shot("loading-ring");
}

// A new player's first session, with money enough to buy coins until a slot can merge.
void ShootFirstSession(Shooter& camera, Log& log, GameData& data) {
    Engine engine(EmptyStore(), log);
    engine.store().SetInt("KEY_INT_CoinCount", 2000);
    RegisterGameScene(engine, data);
    engine.LoadScene(kGameSceneIndex);
    camera.Use(engine);
    camera.Frames(40);
    camera.Shot("session-1-start-and-income-tutorial");
    camera.Touch(ShopButton(KeyForInt::IncomeUpgrade), "income button");
    camera.Frames(45);
    camera.Shot("session-2-addcoin-tutorial");
    camera.Touch(ShopButton(KeyForInt::AddCoinLevel), "add-coin button");
    camera.Frames(5);
    camera.Shot("session-3-coin-flying");
    camera.Frames(30);
    camera.TouchScreen(engine, {0.5f, 0.6f});  // tap to play, off the controls: the start screen goes
    camera.Frames(120);
    camera.Shot("session-4-coin-on-board");
    if (camera.Until([&] { return IsShown(engine, kMoneyPopupTemplate); }, 1200, "a money pop-up")) {
        camera.Frames(12);
        camera.Shot("session-5-money-popup");
    }
    GameDirector& director = *GameDirector::instance();
    // More coins, one a second, until the merge tutorial points at the merge button.
    const Object* mergeButton = ShopButton(KeyForInt::MergeCoinsLevel);
    for (int coin = 0; coin < 40 && !IsShown(engine, "TutorialHand"); ++coin) {
        camera.Touch(ShopButton(KeyForInt::AddCoinLevel), "add-coin button");
        camera.Frames(60);
    }
    camera.Until([&] { return IsShown(engine, "TutorialHand"); }, 900, "the merge tutorial");
    camera.Shot("session-6-merge-tutorial");
    camera.Touch(mergeButton, "merge button");
    camera.Frames(20);
    camera.Shot("session-7-merging");
    camera.Frames(30);
    camera.Shot("session-7b-merging");
    camera.Frames(30);
    camera.Shot("session-7c-merged");
    if (camera.Until([&] { return GameSceneParts::Of(director).infoUI->discoveryButton->IsActiveInHierarchy(); }, 900,
                     "the discovery card")) {
        camera.Frames(50);
        camera.Shot("session-8-discovery-card");
        camera.Touch(GameSceneParts::Of(director).infoUI->discoveryButton, "continue button");
        camera.Frames(25);
        camera.Shot("session-9-discovery-money");
    }
    camera.Frames(120);
    camera.Touch("SettingsButton");
    camera.Frames(40);
    camera.Shot("settings-panel");
}

// The tester data's administrator mode: its panel with a level typed into
// the field; shot names start with `prefix`.
void ShootAdministrator(Shooter& camera, Log& log, GameData& testerData, const std::string& prefix = "",
                        const OffscreenTarget* target = nullptr) {
    Engine engine(EmptyStore(), log);
    RegisterGameScene(engine, testerData);
    engine.LoadScene(kGameSceneIndex);
    camera.Use(engine, target);
    camera.Frames(40);
    camera.Touch("SettingsButton");
    camera.Frames(30);
    camera.Shot(prefix + "settings-panel-administrator-mode");
    camera.Touch("AdminButton");
    camera.Frames(30);
    camera.Touch("LevelInput");
    engine.ui().textEntry().QueueDeleteBackward();  // the field shows the stored level, 0
    engine.ui().textEntry().QueueText("12");
    camera.Frames(10);
    camera.Shot(prefix + "administrator-panel");
}

bool AnyCoinFlying(Engine& engine) {
    for (const auto& object : engine.scene().objects()) {
        const Coin* coin = object->GetComponent<Coin>();
        if (coin != nullptr && coin->coinState() == Coin::CoinState::MovingToBoard) return true;
    }
    return false;
}

bool AnyPopupShowing(Engine& engine) {
    for (const auto& object : engine.scene().objects())
        if (object->name() == kMoneyPopupTemplate && object->transform().localScale().x > 0.95f) return true;
    return false;
}

// A moment of the first five minutes: shot `frames` frames after `happened` first holds.
struct Moment {
    std::string name;
    std::function<bool()> happened;
    int frames = 0;
    std::optional<int> dueFrame{};
    bool shot = false;
};

// A new player's first five minutes, as the screen tests see them: a tap on
// the board at 1 s, then the sim's model of a new person (seed 1); at the end the
// settings panel. Shots go to `folder`, numbered in the order they come.
void ShootFirstFiveMinutes(Shooter& camera, Log& log, GameData& data, const std::string& folder,
                           const OffscreenTarget* target) {
    Engine engine(EmptyStore(), log);
    engine.random().Seed(1);
    RegisterGameScene(engine, data);
    engine.LoadScene(kGameSceneIndex);
    camera.Use(engine, target);
    GameScreen screen(engine);
    HumanPlayer player(screen, 1);
    camera.Frames(47);
    camera.Shot(folder + "/01-first-screen");
    camera.Frames(11);
    camera.TouchScreen(engine, {0.5f, 1250.0f / 1920.0f});
    camera.Frames(30);
    camera.Shot(folder + "/02-after-the-first-tap");
    camera.PlayedBy([&](float seconds) { player.Act(seconds); });
    GameDirector& director = *GameDirector::instance();
    const std::int32_t startMoney = director.coinCountManager->coinCount();
    const Button& merge = *GameSceneParts::Of(director).upgradeUI->GetButtonWithKey(KeyForInt::MergeCoinsLevel)->button;
    const Object& card = *GameSceneParts::Of(director).infoUI->discoveryTransform;
    std::vector<Moment> moments{
        {"03-first-purchase", [&] { return director.coinCountManager->coinCount() < startMoney; }, 30},
        {"04-coin-flight", [&] { return AnyCoinFlying(engine); }, 6},
        {"05-coin-landed", [] { return Persistence::GetInt(KeyForInt::AddCoinLevel) >= 1; }, 30},
        {"06-money-popup", [&] { return AnyPopupShowing(engine); }, 6},
        {"07-merge-offer", [&] { return merge.IsInteractable(); }, 0},
        {"08-discovery-card", [&] { return card.IsActiveInHierarchy() && card.transform().localScale().x > 0.99f; }, 0},
    };
    const int lastFrame = static_cast<int>(300.0f / kFrameSeconds);
    for (int frame = static_cast<int>(engine.clock().frameCount()); frame < lastFrame; ++frame) {
        std::string shot;
        bool pending = frame >= lastFrame - 30;
        for (Moment& moment : moments) {
            if (!moment.dueFrame && moment.happened()) moment.dueFrame = frame + moment.frames;
            if (moment.dueFrame && !moment.shot && *moment.dueFrame <= frame && shot.empty()) {
                shot = folder + "/" + moment.name;
                moment.shot = true;
            }
            pending = pending || (moment.dueFrame && !moment.shot);
        }
        // Only frames near a shot build a draw list: the minutes between run
        // several times faster without one, and bursts show again once drawn.
        engine.SetRenderingEnabled(pending || !shot.empty());
        if (shot.empty()) {
            camera.Frames(1);
        } else {
            camera.Shot(shot);
        }
    }
    engine.SetRenderingEnabled(true);
    for (const Moment& moment : moments)
        if (!moment.shot) camera.Missed(moment.name.c_str());
    camera.Shot(folder + "/09-five-minutes-in");
    camera.PlayedBy(nullptr);
    camera.Touch("SettingsButton");
    camera.Frames(30);
    camera.Shot(folder + "/10-settings-panel");
}

// The hidden level-end screens, shown as their callers would show them, to a
// player past the tutorials.
void ShootLevelEnd(Shooter& camera, Log& log, GameData& data) {
    Engine engine(EmptyStore(), log);
    for (KeyForInt tutorial : {KeyForInt::IncomeUpgrade, KeyForInt::AddCoinLevel, KeyForInt::MergeCoinsLevel})
        engine.store().SetInt(NameOf(tutorial), 1);
    RegisterGameScene(engine, data);
    engine.LoadScene(kGameSceneIndex);
    camera.Use(engine);
    camera.Frames(40);
    GameDirector& director = *GameDirector::instance();
    GameSceneParts::Of(director).levelManager->levelNo = 3;
    director.victoryUI->Show(0.0f);
    camera.Frames(40);
    camera.Shot("victory-chest-filling");
    camera.Frames(150);
    camera.Shot("victory-multiplier");
    camera.Touch("ClaimButton");
    camera.Frames(30);
    camera.Shot("victory-claimed-money");
    camera.Frames(200);
    camera.Touch("TapToContinueButton");
    camera.Frames(60);
    GameSceneParts::Of(director).levelManager->levelNo = 6;  // the last of a run of five: the chest opens
    director.victoryUI->Show(0.0f);
    camera.Frames(150);
    camera.Shot("victory-chest-open");
    camera.Frames(200);
    camera.Touch("TapToContinueButton");
    camera.Frames(60);
    director.failUI->Show(0.0f);
    camera.Frames(60);
    camera.Shot("fail");
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Writes screenshots of the game's scenes and screens"};
    std::string out;
    std::string dataDir = COINBOARD_DATA_DIR;
    app.add_option("--out", out, "the folder for the PNG files")->required();
    app.add_option("--data-dir", dataDir, "the folder of designer data")->capture_default_str();
    CLI11_PARSE(app, argc, argv);

    GameData data;
    GameData testerData;
    const std::filesystem::path testerDir = std::filesystem::path(dataDir) / kTesterDataFolder;
    for (auto [set, folder] : {std::pair{&data, std::filesystem::path(dataDir)}, std::pair{&testerData, testerDir}}) {
        if (auto fault = set->Load(DataFolder(folder))) {
            std::fprintf(stderr, "%s\n", fault->Text().c_str());
            return 1;
        }
    }
    const LoadResult<StartupSceneData> startup = DataFolder(dataDir).Load<StartupSceneData>(kStartupFile);
    if (!startup) {
        std::fprintf(stderr, "%s\n", startup.error().Text().c_str());
        return 1;
    }
    std::error_code made;
    std::filesystem::create_directories(out, made);
    if (made) {
        std::fprintf(stderr, "screenshots: cannot make the folder %s: %s\n", out.c_str(), made.message().c_str());
        return 1;
    }
    Log log;
    bool ok = false;
    {
        DesktopWindow window({.title = "Coin Board screenshots"}, log);
        if (!window.IsOpen()) return 1;
        Shooter camera(window, log, out);
        try {
            ShootStartup(camera, log, data, startup.value());
            ShootFirstSession(camera, log, data);
            ShootAdministrator(camera, log, testerData);
            ShootLevelEnd(camera, log, data);
            ShootFirstFiveMinutes(camera, log, data, "first-five-minutes/window", nullptr);
            ShootAdministrator(camera, log, testerData, "first-five-minutes/window/11-", nullptr);
            // Phones in CSS px at pixel ratio 3: the page draws at device pixels.
            for (const math::Vec2 css : {math::Vec2(360.0f, 740.0f), math::Vec2(390.0f, 844.0f), math::Vec2(430.0f, 932.0f)}) {
                const OffscreenTarget phone(css * 3.0f);
                const std::string folder = "first-five-minutes/phone-" + std::to_string(int(css.x)) + "x" +
                                           std::to_string(int(css.y));
                if (!phone.IsComplete()) {
                    camera.Missed(("a framebuffer for " + folder).c_str());
                    continue;
                }
                ShootFirstFiveMinutes(camera, log, data, folder, &phone);
                ShootAdministrator(camera, log, testerData, folder + "/11-", &phone);
            }
            ok = camera.ok();
        } catch (const ShotNotWritten&) {
            ok = false;
        }
    }
    SDL_Quit();
    return ok ? 0 : 1;
}
