/*
 * Plays one fixed session on a headless engine and snapshots the screen whenever a watched
 * condition comes true. The loop in PlayFirstSession sets the order: input goes in first, then the
 * frame runs, then the watches are polled, so a condition is seen at the end of the frame that
 * brought it about. FirstSessionAt plays the session on its first call and afterwards hands out
 * references into the stored map.
 */
#include "tests/apps/sim/FirstSessionMoments.h"

#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

#include "apps/coinboard-sim/Autoplayer.h"
#include "apps/coinboard-sim/GameScreen.h"
#include "board/BoardManager.h"
#include "board/Coin.h"
#include "core/CoinCountManager.h"
#include "core/GameDirector.h"
#include "core/Persistence.h"
#include "platform/backends/headless/HeadlessEngine.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "scenes/GameSceneParts.h"
#include "scenes/GameData.h"
#include "scenes/GameScene.h"
#include "scenes/GameWorld.h"
#include "shop_ui/InfoUI.h"
#include "shop_ui/UpgradeButton.h"
#include "shop_ui/UpgradeUI.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A moment: when `happened` first holds, a dump `after` seconds later.
struct Watch {
    const char* name;
    std::function<bool()> happened;
    float after = 0.0f;
    // Empty until `happened` first holds, then fixed: the condition is not asked again, and the
    // dump still comes if it turns false in the meantime.
    std::optional<float> dueAt{};
};

bool AnyCoinFlying(Scene& scene) {
    for (const auto& object : scene.objects()) {
        const Coin* coin = object->GetComponent<Coin>();
        if (coin != nullptr && coin->coinState() == Coin::CoinState::MovingToBoard) return true;
    }
    return false;
}

// A pop-up at 95 % of its width or less does not count yet, so one that is still growing is passed
// over.
bool AnyPopupShowing(Scene& scene) {
    for (const auto& object : scene.objects())
        if (object->name() == kMoneyPopupTemplate && object->transform().localScale().x > 0.95f) return true;
    return false;
}

}  // namespace

std::map<std::string, UiDump> PlayFirstSession() {
    GameData data;
    if (auto fault = data.Load(DataFolder(COINBOARD_DATA_DIR))) throw std::runtime_error(fault->Text());
    HeadlessEngine headless;
    // Seeded before the scene loads, so draws made while loading or in the first frame repeat from
    // run to run as well.
    headless.engine().random().Seed(1);
    headless.engine().SetRenderingEnabled(false);
    RegisterGameScene(headless.engine(), data);
    headless.engine().LoadScene(kGameSceneIndex);
    headless.RunFrame();
    GameScreen screen(headless);
    Autoplayer player(screen, AutoplayStrategy::Cheapest, 1);
    GameDirector& director = *GameDirector::instance();
    // Must be read before the first tap: the first purchase is recognised by the balance falling
    // below this figure.
    const std::int32_t startMoney = director.coinCountManager->coinCount();
    const Button& merge = *GameSceneParts::Of(director).upgradeUI->GetButtonWithKey(KeyForInt::MergeCoinsLevel)->button;
    const Object& card = *GameSceneParts::Of(director).infoUI->discoveryTransform;
    std::vector<Watch> watches{
        {kFirstPurchase, [&] { return director.coinCountManager->coinCount() < startMoney; }, 0.5f},
        {kCoinFlight, [&] { return AnyCoinFlying(headless.scene()); }},
        {kCoinLanded, [] { return Persistence::GetInt(KeyForInt::AddCoinLevel) >= 1; }, 0.5f},
        {kMoneyPopup, [&] { return AnyPopupShowing(headless.scene()); }, 0.1f},
        {kMergeOffer, [&] { return merge.IsInteractable(); }},
        {kDiscoveryCard, [&] { return card.IsActiveInHierarchy() && card.transform().localScale().x > 0.99f; }},
    };
    std::map<std::string, UiDump> moments;
    const int frames = static_cast<int>(300.0f / kFrame);
    for (int frame = 1; frame <= frames; ++frame) {
        const float now = static_cast<float>(frame) * kFrame;
        // One frame ran before the loop and this dump comes before the frame of this pass, so it
        // shows the game after 1 + 47 = 48 frames, or 0.8 s.
        if (frame == 48) moments.emplace(kFirstScreen, screen.Dump());
        if (frame == 60) screen.Touch(screen.FromCanvas({540.0f, 1250.0f}));
        if (frame == 90) moments.emplace(kAfterFirstTap, screen.Dump());
        if (frame > 90) player.Act(now);
        headless.RunFrame();
        for (Watch& watch : watches) {
            if (moments.contains(watch.name)) continue;
            // A watch without a delay falls through to the next check and is dumped in the same
            // pass. With 0.5 s, a condition met at frame 120 (2.0 s) is dumped at frame 150 (2.5
            // s). The small tolerance absorbs float rounding, which could otherwise push the dump
            // one frame later.
            if (!watch.dueAt && watch.happened()) watch.dueAt = now + watch.after;
            if (watch.dueAt && now >= *watch.dueAt - 1e-4f) moments.emplace(watch.name, screen.Dump());
        }
    }
    moments.emplace(kFiveMinutes, screen.Dump());
    // An empty answer from WhyNotPressable means a touch would press the control. Otherwise the
    // moment is left out of the map and FirstSessionAt throws for it.
    if (const RectTransform* settings = screen.Control("settings"); settings != nullptr && !screen.WhyNotPressable(*settings)) {
        screen.Touch(GameScreen::CentreOf(*settings));
        headless.RunSeconds(0.5f);
        moments.emplace(kSettingsPanel, screen.Dump());
    }
    return moments;
}

const UiDump& FirstSessionAt(const char* moment) {
    // Initialised once, on the first call; if playing throws, the next call plays again. The map
    // is never changed afterwards, so returned references stay valid while the program runs.
    static const std::map<std::string, UiDump> moments = PlayFirstSession();
    const auto found = moments.find(moment);
    if (found == moments.end()) throw std::runtime_error(std::string("the session never came to the ") + moment);
    return found->second;
}
