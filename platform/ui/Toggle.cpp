/*
 * A click goes through SetOn before onChange, so listeners find the state and checkmark already
 * switched.
 */
#include "platform/ui/Toggle.h"

#include "platform/scene/Object.h"

void Toggle::SetOn(bool on) {
    _isOn = on;
    if (checkmark != nullptr) checkmark->SetActive(on);
}

void Toggle::OnClick() {
    SetOn(!_isOn);
    onChange.Invoke(_isOn);
}

void Toggle::OnCreate() {
    if (checkmark != nullptr) checkmark->SetActive(_isOn);
}
