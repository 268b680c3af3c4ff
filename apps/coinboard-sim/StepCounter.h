#pragma once
// Counts the fixed physics steps of the scene it is put in.
#include <cstdint>

#include "platform/scene/Component.h"

class StepCounter : public Component {
public:
    std::int64_t steps() const { return _steps; }

    void OnPhysicsStep(float) override { ++_steps; }

private:
    std::int64_t _steps = 0;
};
