#pragma once
// A control that reports each click as a press, and each press it refused
// (it was not interactable when the pointer went down on it).
#include "platform/ui/Control.h"
#include "platform/ui/UIEvent.h"

class Button : public Control {
public:
    UIEvent<> onPress;
    UIEvent<> onRefusedPress;

protected:
    void OnClick() override { onPress.Invoke(); }
    void OnRefusedPress() override { onRefusedPress.Invoke(); }
};
