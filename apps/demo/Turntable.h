#pragma once
// Turns its object about its local up axis every physics step, like the
// game's board. Degrees per second of game time.
#include "platform/scene/Component.h"

class Turntable : public Component {
public:
    float degreesPerSecond = 90.0f;

    void OnPhysicsStep(float step) override;

    float turnedDegrees() const { return _turned; }

private:
    float _turned = 0.0f;
};
