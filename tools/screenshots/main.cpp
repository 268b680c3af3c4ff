// screenshots --out DIR [--data-dir D]: plays the game in a window (works
// under Xvfb) as a new player would, touching its controls through the
// pointer, and writes a PNG of each moment worth looking at into DIR: the
// intro and the loading ring, the first session (tutorial hands, a bought
// coin in flight, a coin in a slot, money pop-ups, a merge, the discovery
// card and its money), the settings and administrator panels (the latter
// from the tester data, with a level typed), and the level-end screens with
// the chest and the multiplier. Each scene starts from an empty store in
// memory. Prints one line per file; exits 1 when a moment never came, and
// stops at once with status 1 when DIR cannot be made or a file cannot be
// written (the log's line on stderr says why).
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <system_error>

#include <CLI/CLI.hpp>
#include <SDL.h>

#include "core/CoinCountManager.h"
#include "core/GameDirector.h"
#include "core/LevelManager.h"
#include "platform/backends/desktop/DesktopWindow.h"
#include "platform/backends/desktop/Screenshot.h"
#include "platform/data/Data.h"
#include "platform/engine/Engine.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/scene/Object.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/MemoryBackend.h"
#include "platform/ui/PanelGroup.h"
#include "platform/ui/RectTransform.h"
#include "scenes/GameData.h"
#include "scenes/GameScene.h"
#include "scenes/GameWorld.h"
#include "scenes/StartupScene.h"
#include "shop_ui/FailUI.h"
#include "shop_ui/InfoUI.h"
#include "shop_ui/UpgradeButton.h"
#include "shop_ui/UpgradeUI.h"
#include "shop_ui/VictoryUI.h"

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

    void Use(Engine& engine) { _engine = &engine; }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame("");
    }
    // Runs frames until `ready` holds (at most `limit` frames); false when it never did.
    bool Until(const std::function<bool()>& ready, int limit, const char* what) {
        for (int i = 0; i < limit; ++i) {
            if (ready()) return true;
            Frame("");
        }
        std::printf("screenshots: %s never happened\n", what);
        _ok = false;
        return false;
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
        _engine->RunFrame(kFrameSeconds);
        _renderer.Draw(_engine->renderer().drawList(), _window.drawableSize());
        if (!shot.empty()) {
            const std::filesystem::path file = _out / (shot + ".png");
            if (!WriteScreenshot(file, _window.drawableSize(), _log)) throw ShotNotWritten{};
            std::printf("%s\n", file.string().c_str());
        }
        _window.Present();
    }

    DesktopWindow& _window;
    Log& _log;
    std::filesystem::path _out;
    GlRenderer _renderer;
    Engine* _engine = nullptr;
    bool _ok = true;
};

std::unique_ptr<KeyValueStore> EmptyStore() { return std::make_unique<KeyValueStore>(std::make_unique<MemoryBackend>()); }

const Object* ShopButton(KeyForInt key) {
    UpgradeButton* button = GameDirector::instance()->upgradeUI->GetButtonWithKey(key);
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
    if (camera.Until([&] { return director.infoUI->discoveryButton->IsActiveInHierarchy(); }, 900,
                     "the discovery card")) {
        camera.Frames(50);
        camera.Shot("session-8-discovery-card");
        camera.Touch(director.infoUI->discoveryButton, "continue button");
        camera.Frames(25);
        camera.Shot("session-9-discovery-money");
    }
    camera.Frames(120);
    camera.Touch("SettingsButton");
    camera.Frames(40);
    camera.Shot("settings-panel");
}

// The tester data's administrator mode: its panel with a level typed into the field.
void ShootAdministrator(Shooter& camera, Log& log, GameData& testerData) {
    Engine engine(EmptyStore(), log);
    RegisterGameScene(engine, testerData);
    engine.LoadScene(kGameSceneIndex);
    camera.Use(engine);
    camera.Frames(40);
    camera.Touch("SettingsButton");
    camera.Frames(30);
    camera.Shot("settings-panel-administrator-mode");
    camera.Touch("AdminButton");
    camera.Frames(30);
    camera.Touch("LevelInput");
    engine.ui().textEntry().QueueDeleteBackward();  // the field shows the stored level, 0
    engine.ui().textEntry().QueueText("12");
    camera.Frames(10);
    camera.Shot("administrator-panel");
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
    director.levelManager->levelNo = 3;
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
    director.levelManager->levelNo = 6;  // the last of a run of five: the chest opens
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
            ok = camera.ok();
        } catch (const ShotNotWritten&) {
            ok = false;
        }
    }
    SDL_Quit();
    return ok ? 0 : 1;
}
