/*
 * Checks the level header on a small canvas: what the labels say, how the level label fades in,
 * and how the fill bar moves towards its target. Frames are run in part and then to the end, to
 * see an animation both on its way and finished.
 */
#include <limits>

#include <gtest/gtest.h>

#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "shop_ui/ProgressBarUI.h"
#include "tests/platform/ui/UiScene.h"

namespace {

struct HeaderScene : UiScene {
    // The members below are made before this body runs, so the references it uses are valid. The
    // label starts transparent to give the fade something to change.
    HeaderScene() {
        header.levelText = &levelText;
        header.currentLevelText = &currentText;
        header.nextLevelText = &nextText;
        header.progressBarFill = fill.GetComponent<Image>();
        levelText.colour.a = 0.0f;
    }

    Label& levelText = Add<Label>("level", {0, 1800}, {400, 100});
    Label& currentText = Add<Label>("current", {0, 1700}, {100, 100});
    Label& nextText = Add<Label>("next", {900, 1700}, {100, 100});
    Object& fill = AddPanel("fill", {100, 1700}, {800, 50});
    ProgressBarUI& header = canvasObject.AddComponent<ProgressBarUI>();
    Image& fillImage() { return *header.progressBarFill; }
};

}  // namespace

TEST(ProgressBarUI, UpdateLevelShowsTheLevelAndTheNextAndFadesTheLabelIn) {
    HeaderScene scene;
    scene.header.UpdateLevel(1);
    EXPECT_EQ(scene.levelText.text, "Level 1");
    EXPECT_EQ(scene.currentText.text, "1");
    EXPECT_EQ(scene.nextText.text, "2");
    scene.headless.RunFrames(6);
    EXPECT_GT(scene.levelText.colour.a, 0.0f);
    EXPECT_LT(scene.levelText.colour.a, 1.0f);
    scene.headless.RunFrames(10);
    EXPECT_EQ(scene.levelText.colour.a, 1.0f);

    // 2147483647 + 1 does not fit an int, so the text has to come from a wider type.
    scene.header.UpdateLevel(std::numeric_limits<int>::max());
    EXPECT_EQ(scene.nextText.text, "2147483648") << "the next level of the largest does not wrap";
}

TEST(ProgressBarUI, ASetFillStopsTheRunningAnimation) {
    HeaderScene scene;
    scene.fillImage().SetFillAmount(0.0f);
    scene.header.UpdateProgress(0.8f, true, 0.5f);
    scene.headless.RunFrames(10);
    EXPECT_GT(scene.fillImage().fillAmount(), 0.0f);
    // With 31 frames run in all, the 0.5 s animation has ended.
    scene.headless.RunFrames(21);
    EXPECT_FLOAT_EQ(scene.fillImage().fillAmount(), 0.8f);

    scene.header.UpdateProgress(1.0f, true, 1.0f);
    scene.headless.RunFrames(5);
    scene.header.ResetProgress();
    EXPECT_EQ(scene.fillImage().fillAmount(), 0.0f);
    scene.headless.RunFrames(60);
    EXPECT_EQ(scene.fillImage().fillAmount(), 0.0f) << "the animation to 1 was stopped";
}
