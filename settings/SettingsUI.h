#pragma once
// The game screen's settings panel, opened and closed by the settings
// button: the sound switch, the vibration switch and, in administrator
// mode, the button to the administrator panel. The switches keep no state
// here: the sound switch reads whether sound is on from which of its images
// shows. Vibration is switched off, and its switch hidden, at every start.
// Fades run on real time.
#include "platform/scene/Component.h"

class AdminManager;
class AdminUI;
class AudioManager;
class Object;
class PanelGroup;

class SettingsUI : public Component {
public:
    // Scene references.
    AudioManager* audioManager = nullptr;
    AdminManager* adminManager = nullptr;
    AdminUI* adminUI = nullptr;
    PanelGroup* canvasGroup = nullptr;  // the panel
    Object* soundOnImage = nullptr;
    Object* soundOffImage = nullptr;
    Object* hapticButton = nullptr;
    Object* hapticOnImage = nullptr;
    Object* hapticOffImage = nullptr;
    Object* adminButton = nullptr;

    bool isShown() const { return _isShown; }

    // Opens or closes the panel with a 0.25 s fade and the button sound,
    // one pitch step higher when opening.
    void PressSettingsButton();
    // Flips the sound from what its images show; switching on is heard.
    void PressSoundButton();
    // Flips vibration from what its images show; switching on buzzes.
    void PressHapticButton();
    void PressAdminButton();

    void OnBeforeFirstFrame() override;

private:
    void Show();
    void Hide();
    void UpdateSoundButton(bool on);
    void UpdateHapticButton(bool on);

    bool _isShown = false;
};
