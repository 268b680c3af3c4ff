/*
 * Turns presses on the settings panel into changes of sound, vibration and panel visibility. Each
 * switch is a pair of images of which one is active; a press reads the "on" image, applies the
 * opposite and updates the pair, so the images must change with the setting. OnBeforeFirstFrame
 * brings the panel, the admin button and the sound images into their starting state.
 */
#include "settings/SettingsUI.h"

#include "core/AdminManager.h"
#include "core/SceneReference.h"
#include "platform/scene/Object.h"
#include "presentation/AudioManager.h"
#include "presentation/HapticFeedback.h"
#include "settings/AdminUI.h"
#include "shop_ui/CanvasHelper.h"

namespace {

constexpr float kFadeSeconds = 0.25f;

template <typename T>
T& SettingsField(T* reference, const char* field) {
    return Referenced(reference, "SettingsUI", field);
}

}  // namespace

void SettingsUI::PressSettingsButton() {
    AudioManager& audio = SettingsField(audioManager, "audioManager");
    // The flag turns as soon as a fade starts, so a press during a fade already asks for the
    // opposite.
    if (_isShown) {
        Hide();
        audio.PlaySoundEffect(SoundEffectKey::Button, 0);
    } else {
        Show();
        audio.PlaySoundEffect(SoundEffectKey::Button, 1);
    }
}

void SettingsUI::PressSoundButton() {
    const bool wasOn = SettingsField(soundOnImage, "soundOnImage").activeSelf();
    const bool on = !wasOn;
    AudioManager& audio = SettingsField(audioManager, "audioManager");
    // Sound is switched on before the effect is played, so that the effect can be heard; switching
    // off plays nothing.
    audio.SetSoundOn(on);
    UpdateSoundButton(on);
    if (on) audio.PlaySoundEffect(SoundEffectKey::Button, 2);
}

void SettingsUI::PressHapticButton() {
    const bool wasOn = SettingsField(hapticOnImage, "hapticOnImage").activeSelf();
    const bool on = !wasOn;
    HapticFeedback::SetIsOn(on);
    UpdateHapticButton(on);
    if (on) HapticFeedback::Success();
}

void SettingsUI::PressAdminButton() { SettingsField(adminUI, "adminUI").Show(); }

void SettingsUI::OnBeforeFirstFrame() {
    _isShown = false;
    // This overload has no duration and hides at once, so the panel does not fade out at the
    // start.
    CanvasHelper::Hide(SettingsField(canvasGroup, "canvasGroup"));
    SettingsField(adminButton, "adminButton").SetActive(SettingsField(adminManager, "adminManager").isInAdminMode());
    UpdateSoundButton(SettingsField(audioManager, "audioManager").soundOn());
    HapticFeedback::SetIsOn(false);
    SettingsField(hapticButton, "hapticButton").SetActive(false);
}

void SettingsUI::Show() {
    _isShown = true;
    CanvasHelper::Show(SettingsField(canvasGroup, "canvasGroup"), kFadeSeconds, 0.0f);
}

void SettingsUI::Hide() {
    // isShown() is false from here on, though the panel still takes touches until the fade ends.
    _isShown = false;
    CanvasHelper::Hide(SettingsField(canvasGroup, "canvasGroup"), kFadeSeconds, 0.0f);
}

void SettingsUI::UpdateSoundButton(bool on) {
    SettingsField(soundOnImage, "soundOnImage").SetActive(on);
    SettingsField(soundOffImage, "soundOffImage").SetActive(!on);
}

void SettingsUI::UpdateHapticButton(bool on) {
    SettingsField(hapticOnImage, "hapticOnImage").SetActive(on);
    SettingsField(hapticOffImage, "hapticOffImage").SetActive(!on);
}
