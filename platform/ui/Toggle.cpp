/*
 * Stores an on/off state and switches the checkmark to match before telling listeners.
 */
#include "platform/ui/Toggle.h"

#include "platform/scene/Object.h"

void Toggle::SetOn(bool on) {
    if (on == _isOn) return;
    _isOn = on;
    if (checkmark != nullptr) checkmark->SetActive(on);
    onChange.Invoke(on);
}

void Toggle::OnCreate() {
    if (checkmark != nullptr) checkmark->SetActive(_isOn);
}
