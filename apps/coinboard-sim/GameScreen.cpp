/*
 * Finds a control by name and turns controls or canvas points into screen pixels that can be
 * touched. Control goes through the current GameDirector on each call and keeps no pointer,
 * CentreOf and FromCanvas supply the point, and Touch hands it to the headless pointer. A missing
 * director, shop or button comes back as null, so a caller must check the result before asking for
 * its centre.
 */
#include "apps/coinboard-sim/GameScreen.h"

#include <algorithm>

#include "core/GameDirector.h"
#include "platform/backends/headless/HeadlessEngine.h"
#include "platform/scene/Object.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "shop_ui/InfoUI.h"
#include "shop_ui/UpgradeButton.h"
#include "shop_ui/UpgradeUI.h"

namespace {

RectTransform* ShopButton(const GameDirector& director, KeyForInt key) {
    if (director.upgradeUI == nullptr) return nullptr;
    UpgradeButton* button = director.upgradeUI->GetButtonWithKey(key);
    return button != nullptr ? RectTransform::Of(button->object()) : nullptr;
}

}  // namespace

RectTransform* GameScreen::Control(std::string_view name) const {
    const GameDirector* director = GameDirector::instance();
    if (director == nullptr) return nullptr;
    if (name == "income") return ShopButton(*director, KeyForInt::IncomeUpgrade);
    if (name == "addcoin") return ShopButton(*director, KeyForInt::AddCoinLevel);
    if (name == "merge") return ShopButton(*director, KeyForInt::MergeCoinsLevel);
    if (name == "continue")
        return director->infoUI != nullptr && director->infoUI->discoveryButton != nullptr
                   ? RectTransform::Of(*director->infoUI->discoveryButton)
                   : nullptr;
    if (name == "settings") {
        Object* settings = _headless.scene().Find("SettingsButton");
        return settings != nullptr ? RectTransform::Of(*settings) : nullptr;
    }
    return nullptr;
}

math::Vec2 GameScreen::CentreOf(const RectTransform& control) {
    math::Vec2 sum{0.0f};
    for (math::Vec2 corner : control.ScreenCorners()) sum += corner;
    // The mean of the four corners is the centre wherever the rectangle's pivot lies.
    return sum * 0.25f;
}

math::Vec2 GameScreen::FromCanvas(math::Vec2 reference) const {
    const math::Vec2 screen = _headless.engine().input().screenSize();
    // The canvas fits the reference size to the screen, matching its width on tall screens.
    const float scale = std::min(screen.x / Canvas::referenceSize.x, screen.y / Canvas::referenceSize.y);
    // On a screen with 0.5 of the reference width and 0.6 of its height the scale is 0.5, so the
    // point (540, 1250) becomes (270, 625).
    return reference * scale;
}

void GameScreen::Touch(math::Vec2 screen) {
    _headless.PressPointer(screen);
    _headless.ReleasePointer(screen);
}
