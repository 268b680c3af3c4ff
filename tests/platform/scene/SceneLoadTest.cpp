/*
 * Checks that a scene load asked for inside a frame waits for that frame's end, and that an
 * unknown build index leaves the current scene alone. A Loader makes the request from its frame
 * step, and Recorder journals show the old scene being torn down before the new one is created.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/backends/headless/HeadlessEngine.h"
#include "tests/platform/scene/Recorder.h"

using ::testing::ElementsAre;

namespace {

// Asks for another scene in its first frame step.
class Loader : public Component {
public:
    int next = 0;
    // Asks in every frame it gets, but in the test its scene is replaced at the end of the first.
    void OnFrame() override { engine().LoadScene(next); }
};

}  // namespace

TEST(SceneLoad, LoadRequestedInAFrameReplacesTheSceneAtItsEnd) {
    std::vector<std::string> journal;
    HeadlessEngine headless;
    headless.engine().RegisterScene(0, [&](Scene& scene) {
        scene.Create("intro").AddComponent<Recorder>(journal);
        scene.Create("loader").AddComponent<Loader>().next = 1;
    });
    headless.engine().RegisterScene(1, [&](Scene& scene) { scene.Create("game").AddComponent<Recorder>(journal); });
    headless.engine().LoadScene(0);
    headless.RunFrame();
    // No start entry for the game object: it is created at the end of this frame and would start
    // in the next.
    EXPECT_THAT(journal, ElementsAre("intro.create", "intro.start", "intro.frame", "intro.destroyed", "game.create"));
    EXPECT_EQ(headless.scene().buildIndex(), 1);
    EXPECT_EQ(headless.scene().Find("intro"), nullptr);

    // The failed load is logged and does not throw.
    headless.engine().LoadScene(7);
    EXPECT_TRUE(headless.log().Contains("scene: no scene with build index 7"));
    EXPECT_EQ(headless.scene().buildIndex(), 1);
}
