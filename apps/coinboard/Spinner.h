#pragma once
// Turns its object about its local up axis, like the game's board.
// Degrees per second of game time, so it stops while the clock is paused.
#include "platform/scene/Component.h"

class Spinner : public Component {
public:
    float degreesPerSecond = 30.0f;

    void OnPhysicsStep(float step) override;
};
