#pragma once
// The real game scene with its shop faded in and the start screen tapped
// away on the board, and presses on the shop's buttons as a player makes
// them: down on the button's screen point, one frame, up at the same point,
// one frame.
#include <cstdint>
#include <memory>
#include <string>

#include "core/CoinCountManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "shop_ui/InfoUI.h"
#include "shop_ui/RectPlacement.h"
#include "shop_ui/TutorialUI.h"
#include "shop_ui/UpgradeButton.h"
#include "shop_ui/UpgradeUI.h"
#include "tests/scenes/GameSession.h"

inline std::shared_ptr<StoreSnapshot> StoreWithInts(std::initializer_list<std::pair<const char*, std::int32_t>> values) {
    auto storage = std::make_shared<StoreSnapshot>();
    for (const auto& [key, value] : values) storage->emplace(key, value);
    return storage;
}

struct ShopSession : GameSession {
    explicit ShopSession(std::shared_ptr<StoreSnapshot> storage = std::make_shared<StoreSnapshot>())
        : GameSession(std::move(storage)) {
        Start();
        headless.RunSeconds(0.2f);  // the shop has faded in
        headless.Tap(kBoardPoint);
        headless.RunFrame();  // the tutorial shows from the frame after the start screen went
    }

    static constexpr math::Vec2 kBoardPoint{540.0f, 1250.0f};  // screen pixels over the board, off the UI

    UpgradeButton& button(KeyForInt key) { return *parts().upgradeUI->GetButtonWithKey(key); }
    bool IsUsable(KeyForInt key) { return button(key).button->IsInteractable(); }
    std::int32_t money() { return director().coinCountManager->coinCount(); }
    TutorialUI& tutorial() { return *director().tutorialUI; }
    bool tutorialShown() { return tutorial().tutorialText->object().activeSelf(); }
    const std::string& tutorialText() { return tutorial().tutorialText->text; }
    bool hintShown() { return parts().infoUI->tapToSpeedText->activeSelf(); }

    math::Vec2 PointOf(KeyForInt key) { return RectPlacement::PivotOnScreen(*RectTransform::Of(button(key).object())); }
    void Press(KeyForInt key) {
        headless.PressPointer(PointOf(key));
        headless.RunFrame();
        headless.ReleasePointer(PointOf(key));
        headless.RunFrame();
    }
};
