/*
 * Gathers a snapshot of the running game and returns it as JSON text. The lookup helpers pass a
 * missing director, object or button on as a null pointer, and the value helpers turn that into
 * JSON null, so the calls in GameStatusJson nest without checks between them. Nothing is kept
 * between calls: each snapshot looks its objects up again, so a scene change needs no handling
 * here.
 */
#include "apps/web/GameStatus.h"

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/GameDirector.h"
#include "platform/backends/web/WebAudioDevice.h"
#include "platform/backends/web/WebCanvas.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextField.h"
#include "scenes/GameSceneParts.h"
#include "shop_ui/CoinCountUI.h"
#include "shop_ui/UpgradeButton.h"
#include "shop_ui/UpgradeUI.h"

namespace {

// Null without a director or its upgrade UI, so a scene that has no shop reports null rectangles.
const UpgradeButton* ShopButton(const GameDirector* director, KeyForInt key) {
    if (director == nullptr || GameSceneParts::Of(*director).upgradeUI == nullptr) return nullptr;
    return GameSceneParts::Of(*director).upgradeUI->GetButtonWithKey(key);
}

const RectTransform* RectOf(const Object* object) { return object != nullptr ? RectTransform::Of(*object) : nullptr; }

const RectTransform* RectOf(const UpgradeButton* button) {
    return button != nullptr ? RectOf(&button->object()) : nullptr;
}

// The upright box around the control's corners, so a rotated control gets its enclosing box.
// Corners (10, 20), (110, 20), (110, 60) and (10, 60) give low (10, 20) and high (110, 60), which
// the canvas turns into CSS pixels.
nlohmann::json CssRect(const RectTransform* control, const WebCanvas& canvas) {
    if (control == nullptr) return nullptr;
    // The extremes start inverted so that the first corner replaces both.
    math::Vec2 low{1e30f};
    math::Vec2 high{-1e30f};
    for (const math::Vec2 corner : control->ScreenCorners()) {
        low = glm::min(low, corner);
        high = glm::max(high, corner);
    }
    const math::Vec4 rect = canvas.CssRect(low, high);
    // Four plain numbers in braces make a JSON array.
    return {rect.x, rect.y, rect.z, rect.w};
}

// A missing label gives null, while a label with no text gives "", so a reader can tell the two
// apart.
nlohmann::json Text(const Label* label) { return label != nullptr ? nlohmann::json(label->text) : nlohmann::json(); }

// The save-failure notice's text while it is shown, else empty.
std::string SaveNoticeText(const Scene& scene) {
    const Object* notice = scene.Find("SaveNotice");
    if (notice == nullptr || !notice->IsActiveInHierarchy()) return {};
    const Label* label = notice->GetComponentInChildren<Label>();
    return label != nullptr ? label->text : std::string();
}

// The object of that name while it is shown, else null.
const Object* Shown(const Scene& scene, std::string_view name) {
    const Object* object = scene.Find(name);
    return object != nullptr && object->IsActiveInHierarchy() ? object : nullptr;
}

// Null both for a missing object and for one without a TextField.
nlohmann::json FieldText(const Object* field) {
    const TextField* text = field != nullptr ? field->GetComponent<TextField>() : nullptr;
    return text != nullptr ? nlohmann::json(text->text()) : nlohmann::json();
}

nlohmann::json FocusedFieldName(Engine& engine) {
    const TextField* field = engine.ui().textEntry().focused();
    return field != nullptr ? nlohmann::json(field->object().name()) : nlohmann::json();
}

const char* OutputName(const WebAudioDevice* sound) {
    // A null device is read as None, so both report "none".
    switch (sound != nullptr ? sound->output() : WebAudioDevice::Output::None) {
        case WebAudioDevice::Output::None: break;
        case WebAudioDevice::Output::Starting: return "starting";
        case WebAudioDevice::Output::Worklet: return "worklet";
        case WebAudioDevice::Output::ScriptProcessor: return "script-processor";
    }
    return "none";
}

}  // namespace

std::string GameStatusJson(Engine& engine, const WebCanvas& canvas, const WebAudioDevice* sound, long long gameFrames) {
    const GameDirector* director = GameDirector::instance();
    const CoinCountUI* counter = director != nullptr ? director->coinCountUI : nullptr;
    const UpgradeButton* income = ShopButton(director, KeyForInt::IncomeUpgrade);
    // Looked up once for both the rectangle and the text, so hiding the field makes both null
    // together.
    const Object* levelField = Shown(engine.scene(), "LevelInput");
    // A braced list becomes a JSON object only if each element is a pair starting with a string;
    // otherwise it becomes an array. "settings" uses Find without the shown test that "admin" and
    // "levelField" go through.
    const nlohmann::json status{
        {"scene", engine.scene().buildIndex()},
        {"gameFrames", gameFrames},
        {"clock", {{"game", engine.clock().time()}, {"real", engine.clock().unscaledTime()}}},
        {"controls",
         {{"income", CssRect(RectOf(income), canvas)},
          {"addcoin", CssRect(RectOf(ShopButton(director, KeyForInt::AddCoinLevel)), canvas)},
          {"merge", CssRect(RectOf(ShopButton(director, KeyForInt::MergeCoinsLevel)), canvas)},
          {"settings", CssRect(RectOf(engine.scene().Find("SettingsButton")), canvas)},
          {"admin", CssRect(RectOf(Shown(engine.scene(), "AdminButton")), canvas)},
          {"levelField", CssRect(RectOf(levelField), canvas)}}},
        {"labels",
         {{"money", Text(counter != nullptr ? counter->coinCountText : nullptr)},
          {"income", Text(counter != nullptr ? counter->incomeText : nullptr)},
          {"incomeLevel", Text(income != nullptr ? income->levelText : nullptr)},
          {"saveNotice", SaveNoticeText(engine.scene())},
          {"levelField", FieldText(levelField)}}},
        {"focusedField", FocusedFieldName(engine)},
        {"sound", {{"output", OutputName(sound)}, {"framesMixed", sound != nullptr ? sound->framesMixed() : 0}}},
    };
    // Indent -1 keeps the text on one line and false leaves non-ASCII characters unescaped. With
    // replace, invalid UTF-8 in a label or field becomes U+FFFD, where the default handler would
    // throw.
    return status.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
