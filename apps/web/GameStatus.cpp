#include "apps/web/GameStatus.h"

#include <string>

#include <nlohmann/json.hpp>

#include "core/GameDirector.h"
#include "platform/backends/web/WebCanvas.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "shop_ui/CoinCountUI.h"
#include "shop_ui/UpgradeButton.h"
#include "shop_ui/UpgradeUI.h"

namespace {

const UpgradeButton* ShopButton(const GameDirector* director, KeyForInt key) {
    if (director == nullptr || director->upgradeUI == nullptr) return nullptr;
    return director->upgradeUI->GetButtonWithKey(key);
}

const RectTransform* RectOf(const Object* object) { return object != nullptr ? RectTransform::Of(*object) : nullptr; }

const RectTransform* RectOf(const UpgradeButton* button) {
    return button != nullptr ? RectOf(&button->object()) : nullptr;
}

nlohmann::json CssRect(const RectTransform* control, const WebCanvas& canvas) {
    if (control == nullptr) return nullptr;
    math::Vec2 low{1e30f};
    math::Vec2 high{-1e30f};
    for (const math::Vec2 corner : control->ScreenCorners()) {
        low = glm::min(low, corner);
        high = glm::max(high, corner);
    }
    const math::Vec4 rect = canvas.CssRect(low, high);
    return {rect.x, rect.y, rect.z, rect.w};
}

nlohmann::json Text(const Label* label) { return label != nullptr ? nlohmann::json(label->text) : nlohmann::json(); }

// The save-failure notice's text while it is shown, else empty.
std::string SaveNoticeText(const Scene& scene) {
    const Object* notice = scene.Find("SaveNotice");
    if (notice == nullptr || !notice->IsActiveInHierarchy()) return {};
    const Label* label = notice->GetComponentInChildren<Label>();
    return label != nullptr ? label->text : std::string();
}

}  // namespace

std::string GameStatusJson(Engine& engine, const WebCanvas& canvas, long long gameFrames) {
    const GameDirector* director = GameDirector::instance();
    const CoinCountUI* counter = director != nullptr ? director->coinCountUI : nullptr;
    const UpgradeButton* income = ShopButton(director, KeyForInt::IncomeUpgrade);
    const nlohmann::json status{
        {"scene", engine.scene().buildIndex()},
        {"gameFrames", gameFrames},
        {"controls",
         {{"income", CssRect(RectOf(income), canvas)},
          {"addcoin", CssRect(RectOf(ShopButton(director, KeyForInt::AddCoinLevel)), canvas)},
          {"merge", CssRect(RectOf(ShopButton(director, KeyForInt::MergeCoinsLevel)), canvas)},
          {"settings", CssRect(RectOf(engine.scene().Find("SettingsButton")), canvas)}}},
        {"labels",
         {{"money", Text(counter != nullptr ? counter->coinCountText : nullptr)},
          {"income", Text(counter != nullptr ? counter->incomeText : nullptr)},
          {"incomeLevel", Text(income != nullptr ? income->levelText : nullptr)},
          {"saveNotice", SaveNoticeText(engine.scene())}}},
    };
    return status.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
