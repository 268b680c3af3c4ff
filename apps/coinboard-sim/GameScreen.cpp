/*
 * Turns the names a script uses into live objects of the scene, and touches and typing into queued
 * input. One table pairs each name with a shop upgrade or a path of object names, and a control is
 * looked up afresh on every call, so no scene object is remembered between calls. Touch and
 * TypeInto only queue events; the engine acts on them later. Text can therefore be typed only
 * after an earlier touch has given the field the focus.
 */
#include "apps/coinboard-sim/GameScreen.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "core/GameDirector.h"
#include "core/PersistenceKeys.h"
#include "platform/backends/headless/HeadlessEngine.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/scene/Object.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Control.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextEntry.h"
#include "platform/ui/TextField.h"
#include "scenes/GameSceneParts.h"
#include "shop_ui/UpgradeButton.h"
#include "shop_ui/UpgradeUI.h"

namespace {

struct NamedControl {
    ScreenControl control;
    std::optional<KeyForInt> upgrade;  // a shop button, found by its upgrade (its object is named by the data)
    std::string_view path;             // else the object names from the game canvas down, '/' between
};

// Names must be unique, because both lookups by name stop at the first match. The order of the
// rows is the order Controls() hands out. Paths are compared with object names at run time, so an
// object renamed in the scene makes its control come back null while everything still compiles.
constexpr NamedControl kControls[] = {
    {{"merge", "shop"}, KeyForInt::MergeCoinsLevel, {}},
    {{"addcoin", "shop"}, KeyForInt::AddCoinLevel, {}},
    {{"income", "shop"}, KeyForInt::IncomeUpgrade, {}},
    {{"continue", "discovery card"}, std::nullopt, "InfoLayer/Info/ContinueButton"},
    {{"settings", "game screen"}, std::nullopt, "SettingsLayer/SettingsButton"},
    {{"sound", "settings"}, std::nullopt, "SettingsLayer/SettingsPanel/SoundButton"},
    {{"vibration", "settings"}, std::nullopt, "SettingsLayer/SettingsPanel/HapticButton"},
    {{"admin", "settings"}, std::nullopt, "SettingsLayer/SettingsPanel/AdminButton"},
    {{"level-toggle", "administrator"}, std::nullopt, "SettingsLayer/AdminPanel/LevelToggle/Box"},
    {{"level-input", "administrator", true}, std::nullopt, "SettingsLayer/AdminPanel/LevelRow/LevelInput"},
    {{"keep-loading-toggle", "administrator"}, std::nullopt, "SettingsLayer/AdminPanel/KeepLoadingLevelToggle/Box"},
    {{"no-rewarded-ads-toggle", "administrator"}, std::nullopt, "SettingsLayer/AdminPanel/DisableRewardedAdsToggle/Box"},
    {{"camera-edit-toggle", "administrator"}, std::nullopt, "SettingsLayer/AdminPanel/CameraEditToggle/Box"},
    {{"reset-progress", "administrator"}, std::nullopt, "SettingsLayer/AdminPanel/ResetProgressButton"},
    {{"debug-cohort", "administrator"}, std::nullopt, "SettingsLayer/AdminPanel/DebugCohortButton"},
    {{"close", "administrator"}, std::nullopt, "SettingsLayer/AdminPanel/CloseButton"},
    {{"claim", "victory"}, std::nullopt, "VictoryScreen/VictoryScreenPanel/Card/ClaimButton"},
    {{"victory-continue", "victory"}, std::nullopt, "VictoryScreen/TapToContinue/TapToContinueButton"},
    {{"fail-continue", "fail"}, std::nullopt, "FailScreen/TapToContinue/TapToContinueButton"},
    {{"end-continue", "end"}, std::nullopt, "EndScreen/TapToContinue/TapToContinueButton"},
};

// The public half of each row, copied at compile time into static storage, so the span from
// Controls() and the pointer from FindControl stay valid for the whole run. The size follows the
// table, so a new row needs no change here.
constexpr auto kScreenControls = [] {
    std::array<ScreenControl, std::size(kControls)> controls{};
    for (std::size_t i = 0; i < controls.size(); ++i) controls[i] = kControls[i].control;
    return controls;
}();

RectTransform* ShopButton(const GameDirector& director, KeyForInt key) {
    if (GameSceneParts::Of(director).upgradeUI == nullptr) return nullptr;
    UpgradeButton* button = GameSceneParts::Of(director).upgradeUI->GetButtonWithKey(key);
    return button != nullptr ? RectTransform::Of(button->object()) : nullptr;
}

// Looks at direct children only and takes the first with the name, so a path has to spell out
// every level.
Object* Child(const Object& parent, std::string_view name) {
    for (const Transform* child : parent.transform().children())
        if (child->object().name() == name) return &child->object();
    return nullptr;
}

// For "SettingsLayer/SettingsButton" the first pass steps into SettingsLayer and leaves
// "SettingsButton"; the second finds no slash, takes the whole rest and empties the path, which
// ends the loop. A step that is not found ends it too, with null.
RectTransform* AtPath(const Scene& scene, std::string_view path) {
    Object* object = scene.Find("Canvas");
    while (object != nullptr && !path.empty()) {
        const std::size_t slash = path.find('/');
        object = Child(*object, path.substr(0, slash));
        // Without the test for npos, adding 1 would wrap to 0 and leave the path as it was, so the
        // last name would be searched for again beneath the object just found.
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return object != nullptr ? RectTransform::Of(*object) : nullptr;
}

}  // namespace

GameScreen::GameScreen(HeadlessEngine& headless) : GameScreen(headless.engine()) {}

std::span<const ScreenControl> GameScreen::Controls() { return kScreenControls; }

const ScreenControl* GameScreen::FindControl(std::string_view name) {
    const auto found = std::find_if(kScreenControls.begin(), kScreenControls.end(),
                                    [name](const ScreenControl& control) { return control.name == name; });
    return found != kScreenControls.end() ? &*found : nullptr;
}

// Null also means that there is no director yet or that the object is absent from the scene now.
// FindControl is the way to tell an unknown name from a control that is merely absent.
RectTransform* GameScreen::Control(std::string_view name) const {
    const GameDirector* director = GameDirector::instance();
    if (director == nullptr) return nullptr;
    for (const NamedControl& named : kControls) {
        if (named.control.name != name) continue;
        return named.upgrade ? ShopButton(*director, *named.upgrade) : AtPath(_engine.scene(), named.path);
    }
    return nullptr;
}

std::optional<std::string_view> GameScreen::WhyNotPressable(const RectTransform& control) const {
    if (!control.object().IsActiveInHierarchy()) return "hidden";
    // The leading :: is needed: inside this class plain Control is the member function, not the UI
    // component.
    const ::Control* pressable = control.object().GetComponent<::Control>();
    if (pressable == nullptr || !pressable->IsInteractable()) return "not interactable";
    // The hit must be this very component. Another control on top gives a different pointer and a
    // miss gives null, and neither equals pressable, which is known to be non-null here.
    if (_engine.ui().Raycast(CentreOf(control)).control != pressable) return "covered or shrunk away";
    return std::nullopt;
}

// The mean of the four corners, which stays the middle when the control is rotated or scaled.
// Corners (10,20), (30,20), (30,60) and (10,60) sum to (80,160), and a quarter of that is (20,40).
math::Vec2 GameScreen::CentreOf(const RectTransform& control) {
    math::Vec2 sum{0.0f};
    for (math::Vec2 corner : control.ScreenCorners()) sum += corner;
    return sum * 0.25f;
}

// The smaller ratio wins so that the whole reference area fits. With a reference of 1000 by 2000
// and a screen of 500 by 1200 the ratios are 0.5 and 0.6, so (100,200) becomes (50,100).
math::Vec2 GameScreen::FromCanvas(math::Vec2 reference) const {
    const math::Vec2 screen = _engine.input().screenSize();
    // The canvas fits the reference size to the screen, matching its width on tall screens.
    const float scale = std::min(screen.x / Canvas::referenceSize.x, screen.y / Canvas::referenceSize.y);
    return reference * scale;
}

void GameScreen::Touch(math::Vec2 screen) {
    _engine.input().Queue(Input::EventKind::Down, screen);
    _engine.input().Queue(Input::EventKind::Up, screen);
}

bool GameScreen::TypeInto(const RectTransform& field, std::string_view text) {
    TextEntry& keyboard = _engine.ui().textEntry();
    const TextField* focused = keyboard.focused();
    // The focused text field and the given rectangle are different components, so the objects that
    // own them are compared, by address.
    if (focused == nullptr || &focused->object() != &field.object()) return false;
    for (char byte : focused->text())
        if ((static_cast<unsigned char>(byte) & 0xC0) != 0x80) keyboard.QueueDeleteBackward();  // one per character
    // UTF-8: a character is its lead byte and the continuation bytes (10xxxxxx) after it.
    for (std::size_t start = 0; start < text.size();) {
        // Starting one past the lead byte guarantees progress even on a stray continuation byte.
        // For the bytes 61 C3 A9 the first piece is 61 alone and the second is C3 A9 together.
        std::size_t end = start + 1;
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
        keyboard.QueueText(std::string(text.substr(start, end - start)));
        start = end;
    }
    // Queued last so that the edit ends with the new text in place; an empty text queues just the
    // deletes and this.
    keyboard.QueueSubmit();
    return true;
}

UiDump GameScreen::Dump() const { return UiDump::Take(_engine); }
