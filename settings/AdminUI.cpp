#include "settings/AdminUI.h"

#include <charconv>
#include <string>

#include "core/CoinCountManager.h"
#include "core/GameDirector.h"
#include "core/LevelManager.h"
#include "core/Persistence.h"
#include "core/SceneReference.h"
#include "platform/engine/Engine.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Toggle.h"
#include "presentation/TimeScaleManager.h"
#include "settings/AdminManager.h"
#include "settings/SettingsUI.h"
#include "shop_ui/CanvasHelper.h"

namespace {

template <typename T>
T& Field(T* reference, const char* field) {
    return Referenced(reference, "AdminUI", field);
}

}  // namespace

std::optional<std::int32_t> AdminUI::ParseLevel(std::string_view text) {
    // from_chars takes a minus but no plus; digits must follow either sign.
    if (text.starts_with('+')) {
        text.remove_prefix(1);
        if (text.starts_with('-')) return std::nullopt;
    }
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stopped, error] = std::from_chars(text.data(), end, value, 10);
    if (error != std::errc() || stopped != end) return std::nullopt;
    return value;
}

void AdminUI::Show() {
    AdminManager& admin = Field(adminManager, "adminManager");
    _isVisible = true;
    CanvasHelper::Show(Field(canvasGroup, "canvasGroup"));
    Field(timeScaleManager, "timeScaleManager").SetTimeScale(0.0f);
    Field(levelToggle, "levelToggle").SetOn(admin.loadAdminSpecifiedLevel());
    TextField& field = Field(levelInputText, "levelInputText");
    field.SetText(std::to_string(admin.adminSpecifiedLevel()));
    field.object().SetActive(true);
    field.Focus();
    Field(keepLoadingLevelToggle, "keepLoadingLevelToggle").SetOn(admin.keepLoadingAdminSpecifiedLevel());
    Field(disableRewardedAdsToggle, "disableRewardedAdsToggle").SetOn(Persistence::GetBool(KeyForBool::DisableRewardedAds));
}

void AdminUI::Hide() {
    TimeScaleManager& clock = Field(timeScaleManager, "timeScaleManager");
    _isVisible = false;
    clock.SetTimeScale(clock.defaultTimeScale());
    CanvasHelper::Hide(Field(canvasGroup, "canvasGroup"));
    Restart();
}

void AdminUI::PressCloseButton() {
    Field(settingsUI, "settingsUI").PressSettingsButton();
    Hide();
}

void AdminUI::PressResetProgressButton() {
    Persistence::SetInt(KeyForInt::HighestLevelReached, 0);
    Persistence::SetBool(KeyForBool::HasCompletedInputTutorial, false);
    Field(coinCountManager, "coinCountManager").ResetCoinCount();
    PressCloseButton();
}

void AdminUI::EditedLevelInputText() {
    const std::optional<std::int32_t> typed = ParseLevel(Field(levelInputText, "levelInputText").text());
    if (!typed) {
        engine().log().Write("Invalid level");
        return;
    }
    Field(adminManager, "adminManager").SetAdminSpecifiedLevel(*typed < 2 ? 1 : *typed);
}

void AdminUI::EndedEditingLevelInputText() {
    const std::optional<std::int32_t> typed = ParseLevel(Field(levelInputText, "levelInputText").text());
    if (!typed || *typed <= 0) Field(adminManager, "adminManager").SetAdminSpecifiedLevel(1);
}

void AdminUI::ChangedLevelToggle() {
    const bool on = Field(levelToggle, "levelToggle").IsOn();
    AdminManager& admin = Field(adminManager, "adminManager");
    admin.SetLoadAdminSpecifiedLevel(on);
    if (!on) return;
    TextField& field = Field(levelInputText, "levelInputText");
    const std::optional<std::int32_t> typed = ParseLevel(field.text());
    if (typed && *typed > 0) return;
    field.SetText("1");
    admin.SetAdminSpecifiedLevel(1);
}

void AdminUI::ChangedKeepLoadingLevelToggle() {
    Field(adminManager, "adminManager").SetKeepLoadingAdminSpecifiedLevel(Field(keepLoadingLevelToggle, "keepLoadingLevelToggle").IsOn());
}

void AdminUI::OnBeforeFirstFrame() {
    _isVisible = false;
    CanvasHelper::Hide(Field(canvasGroup, "canvasGroup"));
}

void AdminUI::Restart() {
    TimeScaleManager& clock = Field(timeScaleManager, "timeScaleManager");
    clock.StopTimeAnimation();
    clock.SetTimeScale(clock.defaultTimeScale());
    GameDirector& director = Field(gameDirector, "gameDirector");
    Field(director.levelManager, "GameDirector.levelManager").SetInitialLevel();
    director.RestartLevel();
}
