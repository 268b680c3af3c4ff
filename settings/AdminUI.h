#pragma once
// The administrator panel, reached from the settings panel in
// administrator mode: choose a level to load (and keep loading), reset the
// player's progress, and restart the level. The game clock stands still
// while it is open; closing it, by either button, restores the clock and
// restarts the level with the level number chosen again. Its show and hide
// are instant.
//
// The level field's text is what a tester typed: it counts only as a whole
// 32-bit signed decimal number (an optional sign, then ASCII digits, and
// nothing else); anything else logs "Invalid level" and stores nothing.
//
// Opening the panel only shows the stored settings: the controls report
// the tester's clicks and typing, not the values the panel puts in them.
//
// For testers, its camera switch lets them move the camera and have the
// placement written back into the camera profile (see
// CameraPlacementManager::SetEditProfile and CameraEditDrag).
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/scene/Component.h"

class AdminManager;
class CameraPlacementManager;
class CoinCountManager;
class GameDirector;
class PanelGroup;
class SettingsUI;
class TextField;
class TimeScaleManager;
class Toggle;

class AdminUI : public Component {
public:
    // Scene references.
    GameDirector* gameDirector = nullptr;
    AdminManager* adminManager = nullptr;
    TimeScaleManager* timeScaleManager = nullptr;
    CoinCountManager* coinCountManager = nullptr;
    SettingsUI* settingsUI = nullptr;
    PanelGroup* canvasGroup = nullptr;  // the panel
    Toggle* levelToggle = nullptr;
    TextField* levelInputText = nullptr;
    Toggle* keepLoadingLevelToggle = nullptr;
    Toggle* disableRewardedAdsToggle = nullptr;  // shows the stored flag only
    CameraPlacementManager* cameraPlacementManager = nullptr;
    Toggle* cameraEditToggle = nullptr;  // the camera placement manager's profile editing

    // The level typed in `text`, or none when it is not a whole 32-bit decimal number.
    static std::optional<std::int32_t> ParseLevel(std::string_view text);

    bool isVisible() const { return _isVisible; }

    // Opens the panel on the stored settings, stops the game clock and puts
    // the focus in the level field.
    void Show();
    // Closes the panel, restores the clock and restarts the level.
    void Hide();

    // Bound to the panel's controls.
    void PressCloseButton();
    void PressResetProgressButton();
    void PressDebugCohortButton() {}
    void EditedLevelInputText();
    void EndedEditingLevelInputText();
    void ChangedLevelToggle();
    void ChangedKeepLoadingLevelToggle();
    void ChangedDisableRewardedAdsToggle() {}
    void ChangedCameraEditToggle();

    void OnBeforeFirstFrame() override;

private:
    void Restart();

    bool _isVisible = false;
};
