/*
 * Checks how many physics steps the engine runs for a stretch of real time. A component counts its
 * OnPhysicsStep calls while a headless engine is driven by seconds or by frames, so the count
 * shows how time scale, step length and the cap on a frame's game time combine. Clock settings are
 * made between runs, and the counter is read after them.
 */
#include <gtest/gtest.h>

#include "platform/backends/headless/HeadlessEngine.h"

namespace {

class StepCounter : public Component {
public:
    int steps = 0;
    float lastStep = 0.0f;
    void OnPhysicsStep(float step) override {
        ++steps;
        lastStep = step;
    }
};

}  // namespace

TEST(FixedSteps, CountFollowsTheScaledTimeAndTheStepLength) {
    struct Case {
        float timeScale;
        float fixedStep;
        float realSeconds;
        int expectedSteps;
    };
    // Expected steps are realSeconds * timeScale / fixedStep, e.g. 1 * 0.1 / 0.02 = 5 and 0.5 * 1
    // / 0.01 = 50.
    const Case cases[] = {
        {1.0f, 0.02f, 1.0f, 50},
        {2.0f, 0.02f, 1.0f, 100},
        {0.0f, 0.02f, 1.0f, 0},
        {0.1f, 0.02f, 1.0f, 5},    // slow motion with an unchanged step: physics stutters
        {0.1f, 0.002f, 1.0f, 50},  // the step scaled with the clock: as many steps as at full speed
        {1.0f, 0.01f, 0.5f, 50},
    };
    for (const Case& c : cases) {
        // A new engine per case, so that no clock setting or leftover part of a step carries over.
        HeadlessEngine headless;
        headless.clock().SetTimeScale(c.timeScale);
        headless.clock().SetFixedDeltaTime(c.fixedStep);
        auto& counter = headless.scene().Create("counter").AddComponent<StepCounter>();
        headless.RunSeconds(c.realSeconds);
        EXPECT_EQ(counter.steps, c.expectedSteps) << "scale " << c.timeScale << ", step " << c.fixedStep;
        // At scale 0 no step runs and lastStep keeps its initial 0, so there is no length to
        // compare.
        if (c.expectedSteps > 0) {
            EXPECT_FLOAT_EQ(counter.lastStep, c.fixedStep);
        }
    }
}

TEST(FixedSteps, AStalledFrameAdvancesGameTimeByAtMostTheCap) {
    HeadlessEngine headless(nullptr, 5.0f);
    auto& counter = headless.scene().Create("counter").AddComponent<StepCounter>();
    headless.RunFrame();
    EXPECT_FLOAT_EQ(headless.clock().deltaTime(), Clock::maximumDeltaTime);
    EXPECT_FLOAT_EQ(headless.clock().unscaledDeltaTime(), 5.0f);
    EXPECT_EQ(counter.steps, 16);  // 0.333 s of 0.02 s steps
}

TEST(FixedSteps, ChangingScaleMidRunTakesEffectNextFrame) {
    // Frame and step are both 0.02 s, so at scale 1 a frame gives exactly one step.
    HeadlessEngine headless(nullptr, 0.02f);
    auto& counter = headless.scene().Create("counter").AddComponent<StepCounter>();
    headless.RunFrames(10);
    headless.clock().SetTimeScale(0.0f);
    headless.RunFrames(10);
    EXPECT_EQ(counter.steps, 10);
    // Game time stands at 10 * 0.02 = 0.2 s, while unscaled time has counted all 20 frames.
    EXPECT_NEAR(headless.clock().time(), 0.2, 1e-6);
    EXPECT_NEAR(headless.clock().unscaledTime(), 0.4, 1e-6);
    headless.clock().SetTimeScale(1.0f);
    headless.RunFrames(10);
    EXPECT_EQ(counter.steps, 20);
}
