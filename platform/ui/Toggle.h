#pragma once
// An on/off switch: each click flips it. Its checkmark object, when set, is
// active exactly while the toggle is on.
#include "platform/ui/Control.h"
#include "platform/ui/UIEvent.h"

class Object;

class Toggle : public Control {
public:
    UIEvent<bool> onChange;       // the new state, after every change by any caller
    Object* checkmark = nullptr;  // scene reference; may be null

    bool IsOn() const { return _isOn; }
    // Changes the state; a set to the current state changes nothing and reports nothing.
    void SetOn(bool on);

    void OnCreate() override;

protected:
    void OnClick() override { SetOn(!_isOn); }

private:
    bool _isOn = false;
};
