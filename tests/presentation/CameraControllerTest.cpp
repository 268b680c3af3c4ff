/*
 * Checks the camera controller's field of view and shakes, then two small components that follow a
 * position or hold a direction. The controller tests share a helper that sets the screen size
 * before creation, since the field of view is settled then. Movement happens in frames, so each
 * test runs some and compares positions, either part way or after everything has settled.
 */
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "platform/backends/headless/HeadlessEngine.h"
#include "platform/render/Camera.h"
#include "platform/scene/Object.h"
#include "presentation/AlwaysFace.h"
#include "presentation/CameraController.h"
#include "presentation/SmoothFollow.h"

namespace {

// A camera at (0, 5, -10) with an authored field of view of 40, and its
// controller, created on a screen of `width` x `height` pixels.
CameraController& ControlledCamera(HeadlessEngine& headless, float width, float height) {
    headless.engine().input().SetScreenSize({width, height});
    Object& object = headless.scene().Create("Camera");
    object.transform().SetLocalPosition({0.0f, 5.0f, -10.0f});
    Camera& camera = object.AddComponent<Camera>();
    camera.fieldOfView = 40.0f;
    CameraController& controller = object.AddComponent<CameraController>();
    controller.camera = &camera;
    // Run once `camera`, its authored angle and the screen size are in place, because it works out
    // the field of view from them.
    controller.OnCreate();
    return controller;
}

// The largest distance from the start on each axis over a whole shake.
math::Vec3 LargestOffsets(HeadlessEngine& headless, CameraController& controller, math::Vec3 shakeVector) {
    Transform& transform = controller.camera->object().transform();
    const math::Vec3 start = transform.localPosition();
    controller.ShakeCamera(0.3f, shakeVector);
    math::Vec3 largest(0.0f);
    // 24 frames of 1/60 s make 0.4 s, longer than the 0.3 s shake, so the check after the loop can
    // demand the exact start position.
    for (int frame = 0; frame < 24; ++frame) {
        headless.RunFrame();
        // Both glm calls work per axis, so the three maxima may come from different frames.
        largest = glm::max(largest, glm::abs(transform.localPosition() - start));
    }
    EXPECT_EQ(transform.localPosition(), start);
    return largest;
}

}  // namespace

TEST(CameraController, OnlyScreensNarrowerThanOneToTwoWidenTheFieldOfView) {
    struct Case {
        float width;
        float height;
        float fieldOfView;
    };
    // Width over height decides. 1080 / 2400 is 0.45, giving 40 x 0.5625 / 0.45 = 50. Exactly 0.5
    // keeps 40, while 0.4995 already gives about 45, so the angle jumps at the limit instead of
    // growing from it.
    const Case cases[] = {{1080, 2400, 50.0f}, {1000, 2000, 40.0f}, {1080, 1920, 40.0f}, {999, 2000, 40.0f * 0.5625f / 0.4995f}};
    for (const Case& c : cases) {
        HeadlessEngine headless;
        CameraController& controller = ControlledCamera(headless, c.width, c.height);
        EXPECT_FLOAT_EQ(controller.camera->fieldOfView, c.fieldOfView) << c.width << " x " << c.height;
    }
    EXPECT_FLOAT_EQ(CameraController::FieldOfViewFor(40.0f, 0.45f), 50.0f);  // 1.25 x
}

TEST(CameraController, AShakeTakesItsYStrengthFromTheVectorsZ) {
    HeadlessEngine headless;
    CameraController& controller = ControlledCamera(headless, 1080, 1920);
    const math::Vec3 all = LargestOffsets(headless, controller, {1.0f, 2.0f, 3.0f});  // shakes by (1, 3, 3)
    EXPECT_LE(all.x, 1.0f + 1e-4f);
    EXPECT_LE(all.y, 3.0f + 1e-4f);
    EXPECT_LE(all.z, 3.0f + 1e-4f);
    // The earlier shake ended at the start position, so this one is measured from the same place.
    // An axis without strength must not move at all, hence the exact zeros.
    const math::Vec3 noZ = LargestOffsets(headless, controller, {1.0f, 2.0f, 0.0f});  // (1, 0, 0): y's 2 is unused
    EXPECT_GT(noZ.x, 0.0f);
    EXPECT_EQ(noZ.y, 0.0f);
    EXPECT_EQ(noZ.z, 0.0f);
    const math::Vec3 onlyZ = LargestOffsets(headless, controller, {0.0f, 0.0f, 3.0f});  // (0, 3, 3)
    EXPECT_EQ(onlyZ.x, 0.0f);
    EXPECT_GT(onlyZ.y, 0.0f);
    EXPECT_GT(onlyZ.z, 0.0f);
}

TEST(CameraController, AShakeStartedDuringAnotherStartsFromTheInitialPositionAndEndsThere) {
    HeadlessEngine headless;
    CameraController& controller = ControlledCamera(headless, 1080, 1920);
    Transform& transform = controller.camera->object().transform();
    const math::Vec3 start = transform.localPosition();
    controller.ShakeCamera(0.5f, 2.0f);
    // About 0.12 s into a shake of 0.5 s, so the camera is still displaced.
    headless.RunFrames(7);
    // Without a displacement here the checks below would prove nothing.
    ASSERT_NE(transform.localPosition(), start);
    controller.ShakeCamera(0.5f, math::Vec3(1.0f, 0.0f, 1.0f));
    // No frame has run since the second call, so the call itself puts the camera back. Taking the
    // displaced position as the new base would leave the camera there for good.
    EXPECT_EQ(transform.localPosition(), start);
    headless.RunSeconds(0.6f);
    EXPECT_EQ(transform.localPosition(), start);
}

TEST(SmoothFollow, FollowsHeightAndDepthWhileDriftingToXZero) {
    HeadlessEngine headless;
    Object& followed = headless.scene().Create("Followed");
    followed.transform().SetPosition({5.0f, 2.0f, 3.0f});
    Object& follower = headless.scene().Create("Follower");
    // Starts at x 1 with the followed object at x 5, so moving towards 0 cannot be mistaken for
    // following.
    follower.transform().SetPosition({1.0f, 0.0f, 0.0f});
    SmoothFollow& follow = follower.AddComponent<SmoothFollow>();
    follow.followedTransform = &followed.transform();
    headless.RunFrames(3);
    const math::Vec3 early = follower.transform().position();
    EXPECT_GT(early.x, 0.0f);  // smoothed, not jumped
    EXPECT_LT(early.x, 1.0f);
    headless.RunSeconds(3.0f);
    const math::Vec3 settled = follower.transform().position();
    EXPECT_NEAR(settled.x, 0.0f, 1e-3f);
    EXPECT_NEAR(settled.y, 2.0f, 1e-3f);
    EXPECT_NEAR(settled.z, 3.0f, 1e-3f);
}

TEST(AlwaysFace, HoldsTheForwardAxisOnItsDirectionUnderATurningParent) {
    HeadlessEngine headless;
    Object& parent = headless.scene().Create("Parent");
    Object& child = headless.scene().Create("Child", &parent.transform());
    AlwaysFace& face = child.AddComponent<AlwaysFace>();
    face.direction = {0.0f, 0.0f, -1.0f};
    // The turn would swing the child's forward axis away and the 20 degree roll would tilt its up
    // axis; the child must cancel both.
    parent.transform().SetLocalEulerAngles({0.0f, 70.0f, 20.0f});
    headless.RunFrame();
    const math::Vec3 forward = child.transform().forward();
    // For a unit vector, z at -1 leaves nothing for x and y, so one component is enough.
    EXPECT_NEAR(forward.z, -1.0f, 1e-5f);
    EXPECT_NEAR(child.transform().up().y, 1.0f, 1e-5f);
}
