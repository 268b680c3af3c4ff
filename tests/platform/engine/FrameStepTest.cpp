/*
 * Checks that the time a frame spends is booked to the step that spent it. A component sleeps in
 * one chosen callback, the headless engine runs a few frames with a FrameStepTimes attached, and
 * the chosen step must then show the sleep and outweigh the others.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "platform/backends/headless/HeadlessEngine.h"
#include "platform/engine/FrameStep.h"
#include "platform/scene/Component.h"

namespace {

constexpr auto kPause = std::chrono::milliseconds(3);

void Pause() { std::this_thread::sleep_for(kPause); }

// Pauses in the callback its case names, once per frame at most.
class Pauser : public Component {
public:
    enum class Where { BeforeFirstFrame, PhysicsStep, Frame, DelayedCall };
    Where where = Where::Frame;

    void OnBeforeFirstFrame() override {
        if (where == Where::BeforeFirstFrame) Pause();
    }
    void OnPhysicsStep(float) override {
        // A frame can hold several physics steps. The flag lets the first one pause and is cleared
        // in OnFrame, ready for the next frame.
        if (where == Where::PhysicsStep && !_pausedThisFrame) Pause();
        _pausedThisFrame = true;
    }
    void OnFrame() override {
        _pausedThisFrame = false;
        if (where == Where::Frame) Pause();
        // A delay of zero still goes through the scheduler, so the sleep runs in the delayed-call
        // step and not inside this callback.
        if (where == Where::DelayedCall) engine().scheduler().Invoke(this, "Pause", 0.0f, [] { Pause(); });
    }

private:
    bool _pausedThisFrame = false;
};

}  // namespace

TEST(FrameStepTimes, AFrameCallbacksTimeGoesToTheStepThatRunsIt) {
    struct Case {
        const char* name;
        Pauser::Where where;
        FrameStep step;
    };
    const Case cases[] = {
        {"before the first frame", Pauser::Where::BeforeFirstFrame, FrameStep::Start},
        {"physics step", Pauser::Where::PhysicsStep, FrameStep::Physics},
        {"frame", Pauser::Where::Frame, FrameStep::FrameCallbacks},
        {"delayed call", Pauser::Where::DelayedCall, FrameStep::DelayedCalls},
    };
    for (const Case& c : cases) {
        HeadlessEngine headless;
        // The case is set before any frame runs, in time for OnBeforeFirstFrame to see it.
        headless.scene().Create("pauser").AddComponent<Pauser>().where = c.where;
        FrameStepTimes times;
        headless.engine().AttachFrameStepTimes(&times);
        headless.RunFrames(4);

        EXPECT_EQ(times.frames(), 4) << c.name;
        const double paused = times.MicrosecondsPerFrame(c.step);
        // The lower bound is one 3 ms pause spread over 4 frames, 750 microseconds, because the
        // callback before the first frame pauses just once in the whole run. The other callbacks
        // may pause more often and exceed it.
        EXPECT_GE(paused, 1000.0 * static_cast<double>(kPause.count()) / 4.0) << c.name;
        for (std::size_t i = 0; i < kFrameStepCount; ++i) {
            const auto other = static_cast<FrameStep>(i);
            if (other == c.step) continue;
            EXPECT_LT(times.MicrosecondsPerFrame(other), paused) << c.name << ": " << NameOf(other);
        }
    }
}

TEST(FrameStepTimes, FramesRunWithoutThemAttachedAreNotCounted) {
    HeadlessEngine headless;
    FrameStepTimes times;
    headless.engine().AttachFrameStepTimes(&times);
    headless.RunFrames(2);
    // Attaching null detaches the times, so the three frames that follow leave the count at 2.
    headless.engine().AttachFrameStepTimes(nullptr);
    headless.RunFrames(3);
    EXPECT_EQ(times.frames(), 2);
}
