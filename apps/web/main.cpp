// The browser front end: the intro, then the game scene, on the page's
// canvas; "?skip-intro" in the page's address starts at the game scene, and
// "?tester" plays the tester's data set (administrator and override modes
// on), as the desktop's --tester does, but only on a page served from this
// machine (./play-web, the browser test): on the game's own site an address
// must not hand a player the administrator panel.
// The page (index.html) has loaded data/ to /data and the font to its
// Debian path before this runs.
#include <emscripten/console.h>
#include <emscripten/emscripten.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "apps/web/GameStatus.h"
#include "platform/backends/web/BrowserStorageBackend.h"
#include "platform/backends/web/ConsolePublisherLog.h"
#include "platform/backends/web/LocalStorage.h"
#include "platform/backends/web/WebAudioDevice.h"
#include "platform/backends/web/WebCanvas.h"
#include "platform/backends/web/WebLoop.h"
#include "platform/backends/web/WebScreenKeyboard.h"
#include "platform/store/LocalTimestamp.h"
#include "scenes/GameData.h"
#include "scenes/GameScene.h"
#include "scenes/StartupScene.h"

namespace {

constexpr const char* kDataDir = "/data";

EM_JS(int, PageAddressHas, (const char* flag), { return new URLSearchParams(location.search).has(UTF8ToString(flag)); });

EM_JS(int, PageIsServedHere, (), {
    return ["localhost", "127.0.0.1", "[::1]"].includes(location.hostname);
});

// A plain message over the page, in place of the game.
EM_JS(void, ShowPageMessage, (const char* text), { window.coinboardShowMessage(UTF8ToString(text)); });

// Everything the page keeps running after main returns, in the order it is made.
struct WebGame {
    Log log;
    GameData data;
    StartupSceneData startup;
    LocalStorage storage;
    ConsolePublisherLog events;  // outlives the engine that records into it
    std::unique_ptr<Engine> engine;
    std::optional<WebCanvas> canvas;
    std::optional<WebScreenKeyboard> keyboard;
    std::optional<WebAudioDevice> sound;
    std::optional<WebLoop> loop;
    int lastSceneIndex = -1;  // the scene of the frame under way (a load takes effect at the end of a frame)
    long long gameFrames = 0;

    void AfterFrame() {
        if (lastSceneIndex == kGameSceneIndex && ++gameFrames == 1) emscripten_console_log("coinboard: game scene ready");
        lastSceneIndex = engine->scene().buildIndex();
    }
};

std::unique_ptr<WebGame> game;  // from main on, for as long as the page lives

// Loads the data; returns the fault's text, or nothing.
std::optional<std::string> LoadData(WebGame& web) {
    const bool tester = PageAddressHas("tester") && PageIsServedHere();
    const std::string folder =
        tester ? std::string(kDataDir) + "/" + std::string(kTesterDataFolder) : std::string(kDataDir);
    if (auto fault = web.data.Load(DataFolder(folder))) return fault->Text();
    // The page's data is packed into it: a tester's camera edit has no file to go to.
    web.data.cameraProfilesFile.reset();
    LoadResult<StartupSceneData> startup = DataFolder(folder).Load<StartupSceneData>(kStartupFile);
    if (!startup) return startup.error().Text();
    web.startup = startup.value();
    return std::nullopt;
}

}  // namespace

// window.coinboard.status() (see index.html): valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* coinboard_web_status() {
    static std::string text;
    const WebAudioDevice* sound = game && game->sound ? &*game->sound : nullptr;
    text = game && game->engine && game->canvas ? GameStatusJson(*game->engine, *game->canvas, sound, game->gameFrames)
                                                : "null";
    return text.c_str();
}

int main() {
    game = std::make_unique<WebGame>();
    WebGame& web = *game;
    if (const std::optional<std::string> fault = LoadData(web)) {
        std::fprintf(stderr, "%s\n", fault->c_str());
        ShowPageMessage(("The game data could not be loaded: " + *fault).c_str());
        return 1;
    }
    auto storeBackend = std::make_unique<BrowserStorageBackend>(web.storage, web.log, LocalTimestamp());
    // Played over, that progress would look lost, and be lost once a save went through.
    if (storeBackend->writtenByNewerVersion()) {
        ShowPageMessage("This store was written by a newer version of the game.");
        return 1;
    }
    web.engine = std::make_unique<Engine>(std::make_unique<KeyValueStore>(std::move(storeBackend)), web.log);
    Engine& engine = *web.engine;
    web.canvas.emplace(engine.input(), engine.ui().textEntry(), web.log);
    if (!web.canvas->IsOpen()) {
        ShowPageMessage("This game needs WebGL 2.");
        return 1;
    }
    web.keyboard.emplace(engine.ui(), *web.canvas);
    engine.publisherSdk().AttachEventLog(web.events);
    RegisterGameScene(engine, web.data);
    RegisterStartupScene(engine, web.startup);
    engine.LoadScene(PageAddressHas("skip-intro") ? kGameSceneIndex : kStartupSceneIndex);
    web.sound.emplace(engine.audio(), web.log);
    web.loop.emplace(engine, *web.canvas, web.log);
    web.lastSceneIndex = engine.scene().buildIndex();  // loaded at once, outside a frame
    web.loop->Start([&web] { web.AfterFrame(); });
    return 0;
}
