/*
 * Runs coroutine routines and named delayed calls on a headless engine's scheduler and checks when
 * they fire. Routines suspend on a frame, a game-time or a real-time wait, and the engine resumes
 * them as its frames run; delayed calls follow game time. The routines and lambdas write into
 * locals of the test through references, so those locals must live until the last frame has run.
 * Starting, cancelling and stopping take effect at once, between frames or from inside a routine.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/backends/headless/HeadlessEngine.h"

using ::testing::ElementsAre;

namespace {

Routine WaitThenNote(std::vector<std::string>& notes, bool realTime) {
    notes.push_back("begin");
    if (realTime) {
        co_await WaitRealSeconds{0.5f};
    } else {
        co_await WaitGameSeconds{0.5f};
    }
    notes.push_back("end");
}

Routine CountFrames(int& frames) {
    while (true) {
        ++frames;
        co_await WaitFrame{};
    }
}

}  // namespace

TEST(Scheduler, GameTimeWaitsWhileTheClockIsStoppedAndRealTimeDoesNot) {
    HeadlessEngine headless;
    Scheduler& scheduler = headless.engine().scheduler();
    std::vector<std::string> gameNotes;
    std::vector<std::string> realNotes;
    int delayedCalls = 0;
    // Stopped before anything is scheduled, so the game-time waits make no progress from the
    // start.
    headless.clock().SetTimeScale(0.0f);
    scheduler.StartRoutine(nullptr, WaitThenNote(gameNotes, false));
    scheduler.StartRoutine(nullptr, WaitThenNote(realNotes, true));
    scheduler.Invoke(nullptr, "Pay", 0.5f, [&] { ++delayedCalls; });

    headless.RunSeconds(1.0f);
    EXPECT_THAT(gameNotes, ElementsAre("begin")) << "a routine starts at once, up to its first wait";
    EXPECT_THAT(realNotes, ElementsAre("begin", "end"));
    EXPECT_EQ(delayedCalls, 0);

    headless.clock().SetTimeScale(1.0f);
    headless.RunSeconds(0.45f);
    EXPECT_EQ(delayedCalls, 0) << "not yet";
    // 0.45 + 0.05 reaches the 0.5 s of game time; the second spent at scale 0 counted for nothing.
    headless.RunSeconds(0.05f);
    EXPECT_EQ(delayedCalls, 1);
    EXPECT_THAT(gameNotes, ElementsAre("begin", "end"));
}

TEST(Scheduler, DelayedCallsRunInDueOrderAndCanBeCancelled) {
    HeadlessEngine headless;
    Scheduler& scheduler = headless.engine().scheduler();
    std::vector<std::string> calls;
    int owner = 0;
    // Scheduled later-due first, so that running in order of insertion would fail the test.
    scheduler.Invoke(&owner, "Second", 0.2f, [&] { calls.push_back("second"); });
    scheduler.Invoke(&owner, "First", 0.1f, [&] { calls.push_back("first"); });
    scheduler.Invoke(&owner, "Cancelled", 0.1f, [&] { calls.push_back("cancelled"); });
    EXPECT_TRUE(scheduler.IsInvoking(&owner, "Cancelled"));
    scheduler.CancelInvoke(&owner, "Cancelled");
    EXPECT_FALSE(scheduler.IsInvoking(&owner, "Cancelled"));
    headless.RunFrame();  // 1/60 s: neither is due
    EXPECT_TRUE(calls.empty());
    headless.RunSeconds(0.3f);
    EXPECT_THAT(calls, ElementsAre("first", "second"));
}

TEST(Scheduler, ACallThatReschedulesItselfRunsOncePerFrame) {
    HeadlessEngine headless;
    Scheduler& scheduler = headless.engine().scheduler();
    int calls = 0;
    // Captures itself by reference to pass itself on again, so it must outlive the frames below. A
    // zero delay set from inside a call has to wait for the next frame; run in the same pass, it
    // would never let the frame end.
    std::function<void()> again = [&] {
        ++calls;
        scheduler.Invoke(nullptr, "Again", 0.0f, again);
    };
    scheduler.Invoke(nullptr, "Again", 0.0f, again);
    headless.RunFrames(3);
    EXPECT_EQ(calls, 3);
}

TEST(Scheduler, StoppedRoutineIsNeverSteppedAgain) {
    HeadlessEngine headless;
    Scheduler& scheduler = headless.engine().scheduler();
    int frames = 0;
    RoutineId id = scheduler.StartRoutine(nullptr, CountFrames(frames));
    headless.RunFrames(3);
    EXPECT_EQ(frames, 4);  // the first step at start, then one per frame
    EXPECT_TRUE(scheduler.IsRunning(id));
    scheduler.StopRoutine(id);
    EXPECT_FALSE(scheduler.IsRunning(id));
    headless.RunFrames(3);
    EXPECT_EQ(frames, 4);
}

namespace {

// Takes its own id by reference because the id is known only once StartRoutine has returned, and
// the first step runs before that. Stopping on step 2 makes sure self is set. The body still runs
// on to its co_await after StopRoutine, so its state must last until it suspends there.
Routine StopsItself(Scheduler& scheduler, RoutineId& self, int& steps) {
    while (true) {
        if (++steps == 2) scheduler.StopRoutine(self);
        co_await WaitFrame{};
    }
}

}  // namespace

TEST(Scheduler, ARoutineMayStopItselfFromInside) {
    HeadlessEngine headless;
    Scheduler& scheduler = headless.engine().scheduler();
    RoutineId self = 0;
    int steps = 0;
    self = scheduler.StartRoutine(nullptr, StopsItself(scheduler, self, steps));
    headless.RunFrames(5);
    EXPECT_EQ(steps, 2);
    EXPECT_FALSE(scheduler.IsRunning(self));
}
