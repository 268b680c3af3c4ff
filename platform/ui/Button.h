#pragma once
// A control that reports each click as a press.
#include "platform/ui/Control.h"
#include "platform/ui/UIEvent.h"

class Button : public Control {
public:
    UIEvent<> onPress;

protected:
    void OnClick() override { onPress.Invoke(); }
};
