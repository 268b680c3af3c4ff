// The game screen laid out on phones of three sizes (pixel ratio 3, with
// the insets of a notch and a home bar) and in the 540 x 960 window, on the
// real scene: where things are is read back in canvas units.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/Coin.h"
#include "board/CoinManager.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "presentation/FXManager.h"
#include "shop_ui/InfoUI.h"
#include "shop_ui/TutorialUI.h"
#include "tests/scenes/GameSession.h"

namespace {

struct Screen {
    const char* name;
    math::Vec2 pixels;
    ScreenInsets insets;  // pixels
};

// Phones at pixel ratio 3 with typical insets (status bar or notch, home
// bar), and the desktop window, which has none.
const Screen kScreens[] = {
    {"phone 360 x 740", {1080.0f, 2220.0f}, {.top = 72.0f, .bottom = 48.0f}},
    {"phone 390 x 844", {1170.0f, 2532.0f}, {.top = 141.0f, .bottom = 102.0f}},
    {"phone 430 x 932", {1290.0f, 2796.0f}, {.top = 177.0f, .bottom = 102.0f}},
    {"window 540 x 960", {540.0f, 960.0f}, {}},
};

// The shop's buttons keep this many canvas units above the safe area's bottom.
constexpr float kShopMargin = 40.0f;

struct Box {
    math::Vec2 min{1e9f};
    math::Vec2 max{-1e9f};

    void Add(math::Vec2 p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    bool Contains(const Box& o) const { return o.min.x >= min.x && o.min.y >= min.y && o.max.x <= max.x && o.max.y <= max.y; }
    bool Overlaps(const Box& o) const { return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y; }
};

std::string Describe(const Box& b) {
    return "(" + std::to_string(b.min.x) + ", " + std::to_string(b.min.y) + ") .. (" + std::to_string(b.max.x) + ", " +
           std::to_string(b.max.y) + ")";
}

class LaidOutGame {
public:
    explicit LaidOutGame(const Screen& screen) : _screen(screen) {
        session.engine().input().SetScreenSize(screen.pixels);
        session.engine().input().SetSafeAreaInsets(screen.insets);
        session.Start();
        session.headless.RunFrames(10);
    }

    float scale() { return session.Find<Canvas>("Canvas").scaleFactor(); }
    math::Vec2 canvasSize() { return _screen.pixels / scale(); }
    float safeTop() { return canvasSize().y - _screen.insets.top / scale(); }
    float safeBottom() { return _screen.insets.bottom / scale(); }

    // An element's rect on screen, in canvas units.
    Box Element(const char* name) {
        Box box;
        for (math::Vec2 corner : RectTransform::Of(*session.headless.scene().Find(name))->ScreenCorners()) box.Add(corner / scale());
        return box;
    }

    // Where the launcher's waiting coins show, each as wide as a coin.
    Box Queue() {
        const Camera& camera = session.Find<Camera>("CameraRig");
        const float radius = 0.5f * session.data.templates.coin.diameter;
        Box box;
        for (const Coin* coin : session.director().coinManager->coins()) {
            for (math::Vec3 offset : {math::Vec3(-radius, -radius, 0.0f), math::Vec3(radius, radius, 0.0f)}) {
                const math::Vec3 p = camera.WorldToScreenPoint(coin->transform().position() + offset, _screen.pixels);
                box.Add(math::Vec2(p) / scale());
            }
        }
        box.min.y = std::max(box.min.y, 0.0f);  // what runs off the screen's bottom is not seen
        return box;
    }

    // The front coin, the one the next purchase sends.
    math::Vec2 FrontCoin() {
        const Camera& camera = session.Find<Camera>("CameraRig");
        const Coin& front = *session.director().coinManager->coins().front();
        return math::Vec2(camera.WorldToScreenPoint(front.transform().position(), _screen.pixels)) / scale();
    }

    GameSession session;

private:
    Screen _screen;
};

}  // namespace

TEST(PhoneLayout, TheHeaderBandHoldsTheMoneyCounterAndTheSettingsButtonBelowTheInsetWithNoSeam) {
    for (const Screen& screen : kScreens) {
        SCOPED_TRACE(screen.name);
        LaidOutGame game(screen);
        const Box band = game.Element("HeaderBand");
        for (const char* held : {"MoneyCounter", "SettingsButton", "LevelHeader"}) {
            const Box element = game.Element(held);
            EXPECT_TRUE(band.Contains(element)) << held << " " << Describe(element) << " in " << Describe(band);
            EXPECT_LE(element.max.y, game.safeTop()) << held << " under the notch";
        }
        EXPECT_GE(band.max.y, game.canvasSize().y) << "the band reaches the screen's top";
        EXPECT_LE(band.min.x, 0.0f);
        EXPECT_GE(band.max.x, game.canvasSize().x);
    }
}

TEST(PhoneLayout, TheShopStandsClearOfTheBottomOnATrayThatReachesTheEdge) {
    for (const Screen& screen : kScreens) {
        SCOPED_TRACE(screen.name);
        LaidOutGame game(screen);
        for (const char* button : {"MergeButton", "Add CoinButton", "IncomeButton"}) {
            EXPECT_GE(game.Element(button).min.y, game.safeBottom() + kShopMargin) << button;
        }
        const Box tray = game.Element("ShopTray");
        EXPECT_LE(tray.min.y, 0.0f);
        EXPECT_LE(tray.min.x, 0.0f);
        EXPECT_GE(tray.max.x, game.canvasSize().x);
        EXPECT_GT(game.FrontCoin().y, tray.max.y) << "the coin that the next purchase sends shows above the tray";
    }
}

TEST(PhoneLayout, TheInstructionsStayOffTheCoinQueueAndOffEachOther) {
    for (const Screen& screen : kScreens) {
        SCOPED_TRACE(screen.name);
        LaidOutGame game(screen);
        // Both may show at once (the hint comes back during the merge step).
        game.session.parts().infoUI->tapToSpeedText->SetActive(true);
        game.session.director().tutorialUI->tutorialText->object().SetActive(true);
        game.session.headless.RunFrame();
        const Box queue = game.Queue();
        const Box hint = game.Element("TapToSpeedText");
        const Box tutorial = game.Element("TutorialText");
        EXPECT_FALSE(hint.Overlaps(queue)) << Describe(hint) << " on the queue " << Describe(queue);
        EXPECT_FALSE(tutorial.Overlaps(queue)) << Describe(tutorial) << " on the queue " << Describe(queue);
        EXPECT_FALSE(hint.Overlaps(tutorial));
        EXPECT_FALSE(hint.Overlaps(game.Element("HeaderBand")));
    }
}
