#include <gtest/gtest.h>

#include "platform/backends/headless/HeadlessEngine.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "scenes/ScreenAnchor.h"

namespace {

// A camera at the origin looking along +z, a canvas on the reference screen
// (one canvas unit per pixel) and a label held over a world target.
struct AnchoredLabel {
    AnchoredLabel() {
        headless.engine().input().SetScreenSize(Canvas::referenceSize);
        anchor.target = target.ref();
        anchor.camera = &cameraObject.AddComponent<Camera>();
        anchor.canvas = &canvas;
        rect.anchorMin = rect.anchorMax = rect.pivot = math::Vec2(0.0f);
    }
    HeadlessEngine headless;
    Object& cameraObject = headless.scene().Create("camera");
    Object& target = headless.scene().Create("target");
    Object& canvasObject = headless.scene().Create("canvas");
    Canvas& canvas = canvasObject.AddComponent<Canvas>();
    Object& label = headless.scene().Create("label", &canvasObject.transform());
    RectTransform& rect = label.AddComponent<RectTransform>();
    ScreenAnchor& anchor = label.AddComponent<ScreenAnchor>();
};

}  // namespace

// Nobody sees the label while no draw list is built; the first drawn frame
// must still show it over where its target has gone meanwhile.
TEST(ScreenAnchor, HoldsTheElementOverItsTargetOnEveryDrawnFrame) {
    AnchoredLabel a;
    a.target.transform().SetPosition({0.0f, 0.0f, 5.0f});  // straight ahead: the screen's middle
    a.headless.RunFrame();
    EXPECT_NEAR(a.rect.anchoredPosition.x, 540.0f, 0.01f);
    EXPECT_NEAR(a.rect.anchoredPosition.y, 960.0f, 0.01f);

    a.headless.engine().SetRenderingEnabled(false);
    a.target.transform().SetPosition({1.0f, 1.0f, 5.0f});
    a.headless.RunFrame();
    a.headless.engine().SetRenderingEnabled(true);
    a.headless.RunFrame();
    EXPECT_GT(a.rect.anchoredPosition.x, 540.0f);
    EXPECT_GT(a.rect.anchoredPosition.y, 960.0f);

    a.target.transform().SetPosition({0.0f, 0.0f, -5.0f});  // behind the camera: shown at no size
    a.headless.RunFrame();
    EXPECT_EQ(a.label.transform().localScale(), math::Vec3(0.0f));
}

TEST(ScreenAnchor, GoesWithItsTargetWhetherOrNotFramesAreDrawn) {
    for (const bool drawn : {true, false}) {
        AnchoredLabel a;
        a.headless.engine().SetRenderingEnabled(drawn);
        const Ref<Object> label = a.label.ref();
        a.headless.RunFrame();
        a.headless.scene().Destroy(a.target);
        a.headless.RunFrames(2);
        EXPECT_EQ(label.get(), nullptr) << (drawn ? "drawn" : "not drawn");
    }
}
