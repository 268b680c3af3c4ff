#pragma once
// A marker the scenes may carry on their cameras; it changes nothing.
#include "platform/scene/Component.h"

class FPSFix : public Component {
public:
    void OnBeforeFirstFrame() override {}
};
