// The browser front end: the intro, then the game scene, on the page's
// canvas; "?skip-intro" in the page's address starts at the game scene, and
// "?tester" plays the tester's data set (administrator and override modes
// on), as the desktop's --tester does, but only on a page served from this
// machine (./play-web, the browser test): on the game's own site an address
// must not hand a player the administrator panel.
// The page (index.html) has loaded data/ to /data and the fonts to their
// Debian paths before this runs.
#include <emscripten/console.h>
#include <emscripten/emscripten.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "apps/web/GameStatus.h"
#include "platform/backends/web/BrowserStorageBackend.h"
#include "platform/backends/web/ConsolePublisherLog.h"
#include "platform/backends/web/LocalStorage.h"
#include "platform/backends/web/TaskSteps.h"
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
// Takes the page's loading line away, as the game's frames begin.
EM_JS(void, HidePageMessage, (), { window.coinboardHideMessage(); });

// Everything the page keeps running after main returns, in the order it is made.
struct WebGame {
    std::optional<TaskSteps> start;  // run from main on; the later steps make what follows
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

namespace {

// The start, as the page's tasks run it; a step that shows a message in
// place of the game ends the start.
std::vector<TaskSteps::Step> StartSteps(WebGame& web) {
    return {
        [&web] {
            const std::optional<std::string> fault = LoadData(web);
            if (!fault) return true;
            std::fprintf(stderr, "%s\n", fault->c_str());
            ShowPageMessage(("The game data could not be loaded: " + *fault).c_str());
            return false;
        },
        [&web] {
            auto storeBackend = std::make_unique<BrowserStorageBackend>(web.storage, web.log, LocalTimestamp());
            // Played over, that progress would look lost, and be lost once a save went through.
            if (storeBackend->writtenByNewerVersion()) {
                ShowPageMessage("This store was written by a newer version of the game.");
                return false;
            }
            web.engine =
                std::make_unique<Engine>(std::make_unique<KeyValueStore>(std::move(storeBackend)), web.log);
            web.canvas.emplace(web.engine->input(), web.engine->ui().textEntry(), web.log);
            if (!web.canvas->IsOpen()) {
                ShowPageMessage("This game needs WebGL 2.");
                return false;
            }
            web.keyboard.emplace(web.engine->ui(), *web.canvas);
            web.engine->publisherSdk().AttachEventLog(web.events);
            return true;
        },
        [&web] {
            RegisterGameScene(*web.engine, web.data);
            RegisterStartupScene(*web.engine, web.startup);
            web.engine->LoadScene(PageAddressHas("skip-intro") ? kGameSceneIndex : kStartupSceneIndex);
            web.sound.emplace(web.engine->audio(), web.log);
            return true;
        },
        [&web] {
            web.loop.emplace(*web.engine, *web.canvas, web.log);
            web.lastSceneIndex = web.engine->scene().buildIndex();  // loaded at once, outside a frame
            web.loop->Start([&web] { web.AfterFrame(); });
            HidePageMessage();
            return true;
        },
    };
}

}  // namespace

int main() {
    game = std::make_unique<WebGame>();
    game->start.emplace(StartSteps(*game));
    game->start->Run();
    return 0;
}
