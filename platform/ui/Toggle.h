#pragma once
// An on/off switch: each click flips it. Its checkmark object, when set, is
// active exactly while the toggle is on. Only the player's clicks report a
// change: code that shows a state with SetOn does not hear back from it.
#include "platform/ui/Control.h"
#include "platform/ui/UIEvent.h"

class Object;

class Toggle : public Control {
public:
    UIEvent<bool> onChange;       // the new state, after each click
    Object* checkmark = nullptr;  // scene reference; may be null

    bool IsOn() const { return _isOn; }
    // Shows `on`, reporting nothing.
    void SetOn(bool on);

    void OnCreate() override;

protected:
    void OnClick() override;

private:
    bool _isOn = false;
};
