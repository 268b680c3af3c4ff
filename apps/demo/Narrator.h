#pragma once
// Tells what the demo scene does: where the first rim marker is each
// second, a slow-motion stretch on real time, and the turns made.
#include <cstdio>

#include "platform/scene/Component.h"
#include "platform/time/Routine.h"

class Turntable;
class Transform;

class Narrator : public Component {
public:
    Turntable* turntable = nullptr;
    Transform* marker = nullptr;
    std::FILE* out = stdout;

    void OnCreate() override;
    void OnBeforeFirstFrame() override;
    void OnDestroyed() override;

private:
    Routine ReportEverySecond();
    Routine SlowMotion();
};
