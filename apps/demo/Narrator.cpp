/*
 * Prints the demo scene's progress from component callbacks and two coroutines. Before the first
 * frame it starts the periodic report and books the slow motion for later. Both pointers are used
 * without a null check, so they must be set before the scene runs.
 */
#include "apps/demo/Narrator.h"

#include "apps/demo/Turntable.h"
#include "platform/engine/Engine.h"

void Narrator::OnCreate() { std::fprintf(out, "creation step: %s\n", object().name().c_str()); }

void Narrator::OnBeforeFirstFrame() {
    std::fprintf(out, "first frame: the turntable turns at %.0f degrees per second\n", turntable->degreesPerSecond);
    engine().scheduler().StartRoutine(this, ReportEverySecond());
    engine().scheduler().Invoke(this, "SlowMotion", 2.0f,
                                [this] { engine().scheduler().StartRoutine(this, SlowMotion()); });
}

void Narrator::OnDestroyed() {
    std::fprintf(out, "destroyed step: turned %.1f degrees in %.2f s of game time\n", turntable->turnedDegrees(),
                 engine().clock().time());
}

Routine Narrator::ReportEverySecond() {
    // The loop has no exit of its own. It waits on game time, so at time scale 0.1 the lines come
    // about ten real seconds apart.
    while (true) {
        co_await WaitGameSeconds{1.0f};
        const math::Vec3 p = marker->position();
        std::fprintf(out, "t=%5.2f s (real %5.2f s): marker at (%5.2f, %5.2f, %5.2f), time scale %.2f\n",
                     engine().clock().time(), engine().clock().unscaledTime(), p.x, p.y, p.z,
                     engine().clock().timeScale());
    }
}

Routine Narrator::SlowMotion() {
    Clock& clock = engine().clock();
    std::fprintf(out, "slow motion: a tenth of the speed for one real second\n");
    clock.SetTimeScale(0.1f);
    // Shrinks with the time scale to keep the real rate of physics steps: 0.002 / 0.1 and 0.02 /
    // 1.0 are both 0.02 s.
    clock.SetFixedDeltaTime(0.002f);
    co_await WaitRealSeconds{1.0f};
    clock.SetTimeScale(1.0f);
    clock.SetFixedDeltaTime(0.02f);
    std::fprintf(out, "slow motion over\n");
}
