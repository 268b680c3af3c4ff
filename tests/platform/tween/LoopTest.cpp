/*
 * Plays position animations on a headless engine and checks where the target stands at chosen
 * times, and which callbacks have fired by then. RunUntil turns a time into a frame count since
 * the engine was made and runs whole frames up to it, so the times within a test have to rise. The
 * callback tests keep their counters and journals in locals captured by reference, which the
 * callbacks write while frames run.
 */
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "tests/platform/tween/TweenTestKit.h"

TEST(TweenLoops, BackAndForthEndsWhereItStartedAfterEvenCount) {
    HeadlessEngine engine;  // fixed 1/60 s frames
    auto& object = engine.scene().Create("target");
    tween::MoveX(object.transform(), 10.0f, /*duration=*/1.0f)
        .Loops(2, LoopMode::BackAndForth)
        .Ease(Ease::Linear);

    // One second is exactly one loop, so this is the turning point; the second loop then plays
    // back to 0.
    engine.RunSeconds(1.0f);
    EXPECT_NEAR(object.transform().position().x, 10.0f, 1e-4f);
    engine.RunSeconds(1.0f);
    EXPECT_NEAR(object.transform().position().x, 0.0f, 1e-4f);
}

namespace {

struct LoopCase {
    const char* name;
    int loops;
    LoopMode mode;
    Ease ease;
    // Keep these in rising order: RunUntil only runs forward, so a time already passed runs no
    // frame and the check would see a later position.
    std::vector<std::pair<float, float>> checkpoints;  // seconds since creation, expected x
};

}  // namespace

// Worked values: Restart at 1.25 s is a quarter into the second loop, 2 + 10 * 0.25 = 4.5.
// Incremental at 10.5 s has ten full loops behind it, 2 + 100 + 5 = 107. With InQuad played
// backwards, 1.5 s gives 2 + 10 * 0.25 = 4.5 again; an ease that was not reversed would give 12 -
// 2.5 = 9.5.
TEST(TweenLoops, EachModeRepeatsTheChangeAsItSays) {
    // MoveX from 2 to 12 over 1 s, so a mode that forgot the start value shows.
    const std::vector<LoopCase> cases = {
        {"restart jumps back to the start", 2, LoopMode::Restart, Ease::Linear,
         {{0.5f, 7.0f}, {1.25f, 4.5f}, {2.0f, 12.0f}, {3.0f, 12.0f}}},
        {"back and forth plays the loop before backwards", 3, LoopMode::BackAndForth, Ease::Linear,
         {{0.25f, 4.5f}, {1.25f, 9.5f}, {2.0f, 2.0f}, {2.5f, 7.0f}, {3.0f, 12.0f}, {4.0f, 12.0f}}},
        {"back and forth reverses the ease too", 2, LoopMode::BackAndForth, Ease::InQuad,
         {{0.5f, 4.5f}, {1.5f, 4.5f}, {2.0f, 2.0f}}},
        {"incremental adds the change again each loop", 3, LoopMode::Incremental, Ease::Linear,
         {{0.5f, 7.0f}, {1.5f, 17.0f}, {2.5f, 27.0f}, {3.0f, 32.0f}, {4.0f, 32.0f}}},
        {"without end it keeps going", -1, LoopMode::Incremental, Ease::Linear, {{10.5f, 107.0f}}},
    };
    for (const LoopCase& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessEngine headless;
        Transform& transform = headless.scene().Create("target").transform();
        transform.SetPosition({2.0f, 0.0f, 0.0f});
        int completions = 0;
        tween::MoveX(transform, 12.0f, 1.0f).Ease(c.ease).Loops(c.loops, c.mode).OnComplete([&] { ++completions; });
        for (const auto& [seconds, x] : c.checkpoints) {
            RunUntil(headless, seconds);
            EXPECT_NEAR(transform.position().x, x, 1e-3f) << "at " << seconds << " s";
        }
        // The last checkpoint of a finite case lies at or after its end, so completion must have
        // been reported by then, and once only. A negative loop count has no end and so no
        // completion.
        EXPECT_EQ(completions, c.loops < 0 ? 0 : 1);
    }
}

TEST(TweenCallbacks, StartOnceAfterTheDelayUpdateEveryPassCompleteOnceAfterTheLastLoop) {
    HeadlessEngine headless;
    Transform& transform = headless.scene().Create("target").transform();
    std::vector<std::string> journal;
    tween::MoveX(transform, 1.0f, 1.0f)
        .Delay(0.5f)
        .Loops(2, LoopMode::Restart)
        .OnStart([&] { journal.push_back("start"); })
        .OnUpdate([&] { journal.push_back("update"); })
        .OnComplete([&] { journal.push_back("complete"); });

    // 0.49 s rounds to frame 29, the last one before the start.
    RunUntil(headless, 0.49f);
    EXPECT_TRUE(journal.empty()) << "nothing calls back during the delay";

    // Passes 30 to 150 inclusive make 121 updates. Running on to 5 s lets a callback that fires
    // after the end show in the count.
    RunUntil(headless, 5.0f);
    // Starts in the pass of frame 30 (0.5 s) and ends in that of frame 150 (2.5 s).
    ASSERT_EQ(journal.size(), 1u + 121u + 1u);
    // ASSERT_EQ leaves the test on a wrong size, so the indexes below stay inside the journal.
    EXPECT_EQ(journal.front(), "start");
    EXPECT_EQ(journal[1], "update");
    EXPECT_EQ(journal[journal.size() - 2], "update");
    EXPECT_EQ(journal.back(), "complete");
}

TEST(TweenCallbacks, AFailingCallbackIsLoggedAndTheOtherAnimationsRunOn) {
    HeadlessEngine headless;
    Transform& a = headless.scene().Create("a").transform();
    Transform& b = headless.scene().Create("b").transform();
    tween::MoveX(a, 1.0f, 0.5f).OnStart([] { throw std::runtime_error("no sound bank"); });
    tween::MoveX(b, 1.0f, 0.5f);
    headless.RunSeconds(0.5f);
    EXPECT_TRUE(headless.log().Contains("tween: callback failed: no sound bank"));
    // The animation whose callback threw reaches its end as well.
    EXPECT_NEAR(a.position().x, 1.0f, 1e-4f);
    EXPECT_NEAR(b.position().x, 1.0f, 1e-4f);
}

TEST(TweenCallbacks, ACallbackCannotReplaceItselfWhileRunning) {
    HeadlessEngine headless;
    Transform& transform = headless.scene().Create("target").transform();
    int updates = 0;
    // Declared before the animation so that the callback can capture it by reference; it is
    // assigned before the first frame runs the callback.
    TweenHandle handle;
    handle = tween::MoveX(transform, 1.0f, 0.5f).OnUpdate([&] {
        ++updates;
        handle.OnUpdate([] {});
    });
    headless.RunSeconds(0.5f);
    // Half a second is 30 frames. Had the empty callback taken over, the count would have stopped
    // at 1.
    EXPECT_EQ(updates, 30);
    EXPECT_TRUE(headless.log().Contains("tween: OnUpdate replaced from inside itself; ignored"));
}
