// What the player reads on the real game screen, on a 390 x 844 phone at
// pixel ratio 3 (0.36 CSS pixels per canvas unit): every text is tall
// enough, and money pop-ups never cover one another however fast the money
// comes in.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "presentation/FXManager.h"
#include "shop_ui/InfoUI.h"
#include "shop_ui/StartUI.h"
#include "shop_ui/TutorialUI.h"
#include "tests/scenes/GameSession.h"

namespace {

constexpr math::Vec2 kPhonePixels{1170.0f, 2532.0f};
// A 13 CSS pixel em is 36 canvas units; the text face's line is 1.17 of its
// em (the display face's less), so no line may be shorter than that.
constexpr float kLeastLine = 36.0f * 1.17f;

struct ShownText {
    std::string name;
    std::string text;
    float line = 0.0f;  // canvas units
    math::Vec2 min{0.0f};  // the label's rect, canvas units
    math::Vec2 max{0.0f};
};

class PhoneGame {
public:
    PhoneGame() {
        session.engine().input().SetScreenSize(kPhonePixels);
        session.Start();
    }

    // The labels drawn in the latest frame that show something.
    std::vector<ShownText> Texts() {
        const float scale = session.Find<Canvas>("Canvas").scaleFactor();
        std::vector<ShownText> texts;
        for (const UIDraw& draw : session.engine().renderer().drawList().ui) {
            if (draw.kind != UIDraw::Kind::Label || draw.text.empty() || draw.color.a <= 0.0f || draw.lineHeight <= 0.0f) continue;
            const Object* object = draw.object.get();
            texts.push_back({object != nullptr ? object->name() : "?", draw.text, draw.lineHeight / scale,
                             (draw.center - draw.size * 0.5f) / scale, (draw.center + draw.size * 0.5f) / scale});
        }
        return texts;
    }

    math::Vec3 FieldPosition(int index) {
        return session.headless.scene().Find(("IncomeField" + std::to_string(index)).c_str())->transform().position();
    }

    GameSession session;
};

}  // namespace

TEST(ReadableText, EveryTextOnTheGameScreenIsAtLeastThirteenCssPixelsHigh) {
    PhoneGame game;
    game.session.director().startUI->Hide();  // the tutorial's text waits for it
    game.session.parts().infoUI->tapToSpeedText->SetActive(true);
    game.session.director().tutorialUI->tutorialText->text = "Click To Add Income Point";
    game.session.director().tutorialUI->tutorialText->object().SetActive(true);
    game.session.director().fxManager->PlayMoneyEarnFX(game.FieldPosition(0), 198);

    // Every frame of the pop-up's life, from its punch-in to its fade, and of the header's fade-in.
    std::vector<std::string> checked;
    for (int frame = 0; frame < 80; ++frame) {
        game.session.headless.RunFrame();
        for (const ShownText& text : game.Texts()) {
            checked.push_back(text.name);
            ASSERT_GE(text.line, kLeastLine) << "frame " << frame << ": " << text.name << " \"" << text.text << "\"";
        }
    }
    for (const char* expected : {"CoinCountText", "IncomeText", "LevelText", "CostText", "TapToSpeedText", "TutorialText", "MoneyText"}) {
        EXPECT_NE(std::find(checked.begin(), checked.end(), expected), checked.end()) << expected << " is among the texts checked";
    }
}

TEST(MoneyPopUps, NeverCoverOneAnotherWhilePaymentsPourIn) {
    PhoneGame game;
    FXManager& fx = *game.session.parts().fxManager;
    // Every field pays every 0.15 s, faster than a pop-up lives (1.1 s), for
    // four seconds: pop-ups at one spot would stack and overlap.
    int shownAtOnce = 0;
    for (int frame = 0; frame < 240; ++frame) {
        if (frame % 9 == 0) {
            for (int field = 0; field < 4; ++field) fx.PlayMoneyEarnFX(game.FieldPosition(field), 100 + frame + field);
        }
        game.session.headless.RunFrame();
        std::vector<ShownText> popUps;
        for (const ShownText& text : game.Texts()) {
            if (text.name == "MoneyText" && text.max.x > text.min.x) popUps.push_back(text);
        }
        shownAtOnce = std::max(shownAtOnce, static_cast<int>(popUps.size()));
        for (size_t a = 0; a < popUps.size(); ++a) {
            for (size_t b = a + 1; b < popUps.size(); ++b) {
                const bool overlap = popUps[a].min.x < popUps[b].max.x && popUps[b].min.x < popUps[a].max.x &&
                                     popUps[a].min.y < popUps[b].max.y && popUps[b].min.y < popUps[a].max.y;
                ASSERT_FALSE(overlap) << "frame " << frame << ": " << popUps[a].text << " on " << popUps[b].text;
            }
        }
    }
    EXPECT_EQ(shownAtOnce, 4) << "one pop-up per field";
}
