#include "settings/SettingsUI.h"

#include "core/SceneReference.h"
#include "platform/scene/Object.h"
#include "presentation/AudioManager.h"
#include "presentation/HapticFeedback.h"
#include "settings/AdminManager.h"
#include "settings/AdminUI.h"
#include "shop_ui/CanvasHelper.h"

namespace {

constexpr float kFadeSeconds = 0.25f;

template <typename T>
T& Field(T* reference, const char* field) {
    return Referenced(reference, "SettingsUI", field);
}

}  // namespace

void SettingsUI::PressSettingsButton() {
    AudioManager& audio = Field(audioManager, "audioManager");
    if (_isShown) {
        Hide();
        audio.PlaySoundEffect(SoundEffectKey::Button, 0);
    } else {
        Show();
        audio.PlaySoundEffect(SoundEffectKey::Button, 1);
    }
}

void SettingsUI::PressSoundButton() {
    const bool wasOn = Field(soundOnImage, "soundOnImage").activeSelf();
    const bool on = !wasOn;
    AudioManager& audio = Field(audioManager, "audioManager");
    audio.SetSoundOn(on);
    UpdateSoundButton(on);
    if (on) audio.PlaySoundEffect(SoundEffectKey::Button, 2);
}

void SettingsUI::PressHapticButton() {
    const bool wasOn = Field(hapticOnImage, "hapticOnImage").activeSelf();
    const bool on = !wasOn;
    HapticFeedback::SetIsOn(on);
    UpdateHapticButton(on);
    if (on) HapticFeedback::Success();
}

void SettingsUI::PressAdminButton() { Field(adminUI, "adminUI").Show(); }

void SettingsUI::OnBeforeFirstFrame() {
    _isShown = false;
    CanvasHelper::Hide(Field(canvasGroup, "canvasGroup"));
    Field(adminButton, "adminButton").SetActive(Field(adminManager, "adminManager").isInAdminMode());
    UpdateSoundButton(Field(audioManager, "audioManager").soundOn());
    HapticFeedback::SetIsOn(false);
    Field(hapticButton, "hapticButton").SetActive(false);
}

void SettingsUI::Show() {
    _isShown = true;
    CanvasHelper::Show(Field(canvasGroup, "canvasGroup"), kFadeSeconds, 0.0f);
}

void SettingsUI::Hide() {
    _isShown = false;
    CanvasHelper::Hide(Field(canvasGroup, "canvasGroup"), kFadeSeconds, 0.0f);
}

void SettingsUI::UpdateSoundButton(bool on) {
    Field(soundOnImage, "soundOnImage").SetActive(on);
    Field(soundOffImage, "soundOffImage").SetActive(!on);
}

void SettingsUI::UpdateHapticButton(bool on) {
    Field(hapticOnImage, "hapticOnImage").SetActive(on);
    Field(hapticOffImage, "hapticOffImage").SetActive(!on);
}
