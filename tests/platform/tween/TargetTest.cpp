/*
 * Checks what an animation can be attached to and what ends it: a component that hands out values
 * by channel, a plain float behind a getter and a setter, and transforms. Each animation belongs
 * to a target or an owner, and goes when that object leaves the scene or its scene is replaced.
 * The tests count update callbacks, or the animations still active, to see that the right ones
 * stop and the others run on.
 */
#include <gtest/gtest.h>

#include "tests/platform/tween/TweenTestKit.h"

TEST(TweenTargets, APanelFadesOnRealTimeWhileTheGameIsPaused) {
    HeadlessEngine headless;
    FakePanel& panel = headless.scene().Create("shop").AddComponent<FakePanel>();
    panel.anchoredPosition = {0.0f, -400.0f};
    // Game time now stands still, so these animations can only move by real time.
    headless.clock().SetTimeScale(0.0f);
    tween::FadeTo(panel, 0.0f, 0.25f).Ease(Ease::Linear).RealTime();
    tween::AnchorPosTo(panel, {100.0f, 0.0f}, 0.5f).Ease(Ease::Linear).RealTime();
    // Frame 9 of the fade's 15: 1 - 9 / 15 = 0.4.
    RunUntil(headless, 0.15f);
    EXPECT_NEAR(panel.alpha, 0.4f, 1e-4f);
    RunUntil(headless, 0.25f);
    EXPECT_NEAR(panel.alpha, 0.0f, 1e-5f);
    EXPECT_NEAR(panel.anchoredPosition.x, 50.0f, 1e-3f);
    EXPECT_NEAR(panel.anchoredPosition.y, -200.0f, 1e-3f);
    // The fade has just ended, so the position animation is the one left to kill. FakePanel has
    // two base classes, whose pointers can differ for the same panel; tweenIdentity returns the
    // Component one so that both ways of naming the panel match.
    EXPECT_EQ(tween::Kill(panel), 1) << "known by its identity, the component";
}

TEST(TweenTargets, APlainFloatIsReadWhenItStartsAndWrittenThroughItsSetter) {
    HeadlessEngine headless;
    Object& owner = headless.scene().Create("music");
    float volume = 0.2f;
    tween::To(&owner, [&] { return volume; }, [&](float v) { volume = v; }, 1.0f, 1.0f)
        .Ease(Ease::Linear)
        .Delay(0.5f);
    RunUntil(headless, 0.25f);
    // Changed during the delay, so the start read at 0.5 s is 0.6 and halfway is 0.6 + 0.4 / 2 =
    // 0.8. A start read at creation, 0.2, would give 0.6.
    volume = 0.6f;
    RunUntil(headless, 1.0f);
    EXPECT_NEAR(volume, 0.8f, 1e-4f);
    RunUntil(headless, 1.5f);
    EXPECT_NEAR(volume, 1.0f, 1e-5f);
}

namespace {

// An object with a panel, animated four ways: its transform, its panel, a
// float owned by the panel and a float owned by the object.
struct AnimatedObject {
    Object& object;
    FakePanel& panel;
    int updates = 0;
    // Two animations write this at once, which does no harm as the tests look at the update count
    // and not at this value.
    float value = 0.0f;

    AnimatedObject(Scene& scene, const char* name)
        : object(scene.Create(name)), panel(object.AddComponent<FakePanel>()) {}

    void Animate() {
        // The callbacks hold this, so the struct must stay at its address while frames run. The
        // counter lives here and not in the scene object, so it can still be read after that
        // object is gone.
        auto count = [this] { ++updates; };
        tween::MoveX(object.transform(), 10.0f, 2.0f).OnUpdate(count);
        tween::FadeTo(panel, 0.0f, 2.0f).OnUpdate(count);
        tween::To(&panel, [this] { return value; }, [this](float v) { value = v; }, 1.0f, 2.0f).OnUpdate(count);
        tween::To(&object, [this] { return value; }, [this](float v) { value = v; }, 1.0f, 2.0f).OnUpdate(count);
    }
};

}  // namespace

TEST(TweenTargets, AnimationsOfADestroyedObjectStopWhenItLeavesTheScene) {
    HeadlessEngine headless;
    AnimatedObject doomed(headless.scene(), "doomed");
    AnimatedObject kept(headless.scene(), "kept");
    doomed.Animate();
    kept.Animate();
    RunUntil(headless, 0.5f);
    const int doomedUpdates = doomed.updates;

    headless.scene().Destroy(doomed.object);
    headless.RunFrame();  // the last frame it is in the scene; removed at its end
    EXPECT_EQ(doomed.updates, doomedUpdates + 4) << "all four ran in that frame";
    // From here on its memory is gone: the sanitizer build faults on any write to it.
    EXPECT_EQ(headless.engine().tweens().activeCount(), 4);
    // The four still active are those of the kept object. Running to 3 s takes them past their 2 s
    // length, while the count of the removed object must not move.
    const int afterRemoval = doomed.updates;
    RunUntil(headless, 3.0f);
    EXPECT_EQ(doomed.updates, afterRemoval);
    EXPECT_NEAR(kept.object.transform().position().x, 10.0f, 1e-4f);
}

TEST(TweenTargets, LoadingAnotherSceneEndsTheOldScenesAnimations) {
    HeadlessEngine headless;
    int updates = 0;
    headless.engine().RegisterScene(0, [&](Scene& scene) {
        tween::MoveX(scene.Create("coin").transform(), 1.0f, 1.0f).OnUpdate([&] { ++updates; });
    });
    headless.engine().RegisterScene(1, [](Scene& scene) { scene.Create("empty"); });
    headless.engine().LoadScene(0);
    headless.RunFrames(3);
    EXPECT_EQ(updates, 3);
    // The coin's animation has run 3 of its 60 frames, so only the scene change can account for it
    // stopping here.
    headless.engine().LoadScene(1);
    headless.RunFrames(3);
    EXPECT_EQ(updates, 3);
    EXPECT_EQ(headless.engine().tweens().activeCount(), 0);
}
