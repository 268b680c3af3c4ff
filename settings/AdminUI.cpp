/*
 * Carries settings between the panel's controls and AdminManager while the game clock is held at
 * zero. Show copies the stored values into the controls, and the Edited, Ended and Changed
 * handlers write the tester's input back as it comes, so closing has nothing left to save. Both
 * buttons leave through Hide, which ends in Restart.
 */
#include "settings/AdminUI.h"

#include <charconv>
#include <string>

#include "core/AdminManager.h"
#include "core/CoinCountManager.h"
#include "core/GameDirector.h"
#include "core/ILevel.h"
#include "core/Persistence.h"
#include "core/SceneReference.h"
#include "platform/engine/Engine.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Toggle.h"
#include "presentation/CameraPlacementManager.h"
#include "presentation/TimeScaleManager.h"
#include "settings/SettingsUI.h"
#include "shop_ui/CanvasHelper.h"

namespace {

template <typename T>
T& AdminField(T* reference, const char* field) {
    return Referenced(reference, "AdminUI", field);
}

}  // namespace

// Takes any number that fits, negative ones too: "-5" gives -5. The callers apply the lower bound
// of 1.
std::optional<std::int32_t> AdminUI::ParseLevel(std::string_view text) {
    // from_chars takes a minus but no plus; digits must follow either sign.
    if (text.starts_with('+')) {
        text.remove_prefix(1);
        // Without this test "+-5" would lose its plus and pass as -5.
        if (text.starts_with('-')) return std::nullopt;
    }
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stopped, error] = std::from_chars(text.data(), end, value, 10);
    // Both tests are needed: "12a" parses as 12 without an error but stops at the "a", while
    // "2147483648" and empty text report an error.
    if (error != std::errc() || stopped != end) return std::nullopt;
    return value;
}

void AdminUI::Show() {
    AdminManager& admin = AdminField(adminManager, "adminManager");
    _isVisible = true;
    CanvasHelper::Show(AdminField(canvasGroup, "canvasGroup"));
    AdminField(timeScaleManager, "timeScaleManager").SetTimeScale(0.0f);
    AdminField(levelToggle, "levelToggle").SetOn(admin.loadAdminSpecifiedLevel());
    TextField& field = AdminField(levelInputText, "levelInputText");
    field.SetText(std::to_string(admin.adminSpecifiedLevel()));
    field.object().SetActive(true);
    field.Focus();
    AdminField(keepLoadingLevelToggle, "keepLoadingLevelToggle").SetOn(admin.keepLoadingAdminSpecifiedLevel());
    AdminField(disableRewardedAdsToggle, "disableRewardedAdsToggle")
        .SetOn(Persistence::GetBool(KeyForBool::DisableRewardedAds));
}

// The default time scale is set here and again in Restart, which first stops any time animation.
void AdminUI::Hide() {
    TimeScaleManager& clock = AdminField(timeScaleManager, "timeScaleManager");
    _isVisible = false;
    clock.SetTimeScale(clock.defaultTimeScale());
    CanvasHelper::Hide(AdminField(canvasGroup, "canvasGroup"));
    Restart();
}

void AdminUI::PressCloseButton() {
    // Opening this panel leaves the settings panel open, so the same toggle now closes it. Called
    // while the settings panel is closed, it would open it instead.
    AdminField(settingsUI, "settingsUI").PressSettingsButton();
    Hide();
}

// The stored progress is cleared before closing, because closing ends in Restart, which chooses
// the level number again.
void AdminUI::PressResetProgressButton() {
    Persistence::SetInt(KeyForInt::HighestLevelReached, 0);
    Persistence::SetBool(KeyForBool::HasCompletedInputTutorial, false);
    AdminField(coinCountManager, "coinCountManager").ResetCoinCount();
    PressCloseButton();
}

void AdminUI::EditedLevelInputText() {
    const std::optional<std::int32_t> typed = ParseLevel(AdminField(levelInputText, "levelInputText").text());
    if (!typed) {
        engine().log().Write("Invalid level");
        return;
    }
    // Numbers below 1 are stored as 1: "0" and "-7" give 1, "12" gives 12.
    AdminField(adminManager, "adminManager").SetAdminSpecifiedLevel(*typed < 2 ? 1 : *typed);
}

// Text that is no positive number falls back to level 1 here, whereas EditedLevelInputText keeps
// the earlier level when the text does not parse. The field's text stays as typed.
void AdminUI::EndedEditingLevelInputText() {
    const std::optional<std::int32_t> typed = ParseLevel(AdminField(levelInputText, "levelInputText").text());
    if (!typed || *typed <= 0) AdminField(adminManager, "adminManager").SetAdminSpecifiedLevel(1);
}

void AdminUI::ChangedLevelToggle() {
    const bool on = AdminField(levelToggle, "levelToggle").IsOn();
    AdminManager& admin = AdminField(adminManager, "adminManager");
    admin.SetLoadAdminSpecifiedLevel(on);
    if (!on) return;
    TextField& field = AdminField(levelInputText, "levelInputText");
    const std::optional<std::int32_t> typed = ParseLevel(field.text());
    if (typed && *typed > 0) return;
    // Text set from code is not reported as an edit, so the manager must be given the 1
    // separately.
    field.SetText("1");
    admin.SetAdminSpecifiedLevel(1);
}

void AdminUI::ChangedKeepLoadingLevelToggle() {
    AdminField(adminManager, "adminManager")
        .SetKeepLoadingAdminSpecifiedLevel(AdminField(keepLoadingLevelToggle, "keepLoadingLevelToggle").IsOn());
}

void AdminUI::ChangedCameraEditToggle() {
    AdminField(cameraPlacementManager, "cameraPlacementManager")
        .SetEditProfile(AdminField(cameraEditToggle, "cameraEditToggle").IsOn());
}

void AdminUI::OnBeforeFirstFrame() {
    _isVisible = false;
    CanvasHelper::Hide(AdminField(canvasGroup, "canvasGroup"));
}

void AdminUI::Restart() {
    TimeScaleManager& clock = AdminField(timeScaleManager, "timeScaleManager");
    // The animation is stopped first so that it cannot change the scale after the default is set.
    // The level number must likewise be chosen before RestartLevel.
    clock.StopTimeAnimation();
    clock.SetTimeScale(clock.defaultTimeScale());
    GameDirector& director = AdminField(gameDirector, "gameDirector");
    AdminField(director.levelManager, "GameDirector.levelManager").SetInitialLevel();
    director.RestartLevel();
}
