#include <gtest/gtest.h>

#include "platform/backends/headless/HeadlessEngine.h"

namespace {

void ExpectNear(math::Vec3 actual, math::Vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace

TEST(TransformPlacement, ChildFollowsTurnedAndScaledParent) {
    HeadlessEngine headless;
    Transform& parent = headless.scene().Create("parent").transform();
    parent.SetPosition({1, 0, 0});
    parent.SetEulerAngles({0, 90, 0});
    parent.SetLocalScale(math::Vec3(2.0f));
    Transform& child = headless.scene().Create("child", &parent).transform();
    child.SetLocalPosition({0, 0, 1});
    // Turning 90 degrees about y takes forward (+z) to right (+x).
    ExpectNear(child.position(), {3, 0, 0});
    ExpectNear(child.forward(), {1, 0, 0});
    ExpectNear(child.lossyScale(), {2, 2, 2});

    child.SetPosition({1, 4, 0});
    ExpectNear(child.localPosition(), {0, 2, 0});
}

TEST(TransformPlacement, ReparentingKeepsWorldPlacementOnlyWhenAsked) {
    HeadlessEngine headless;
    Transform& a = headless.scene().Create("a").transform();
    a.SetPosition({0, 5, 0});
    a.SetEulerAngles({0, 0, 90});
    Transform& b = headless.scene().Create("b").transform();
    b.SetPosition({1, 2, 3});
    b.SetLocalScale({2, 2, 2});

    b.SetParent(&a, true);
    ExpectNear(b.position(), {1, 2, 3});
    ExpectNear(b.lossyScale(), {2, 2, 2});
    EXPECT_LT(math::AngleBetween(b.rotation(), math::Identity), 1e-2f);

    Transform& c = headless.scene().Create("c").transform();
    c.SetLocalPosition({1, 0, 0});
    c.SetParent(&a, false);
    ExpectNear(c.localPosition(), {1, 0, 0});
    ExpectNear(c.position(), {0, 6, 0});  // z 90: +x turns to +y
    EXPECT_EQ(a.childCount(), 2);
    EXPECT_EQ(c.siblingIndex(), 1);

    a.SetParent(&c);  // would make a cycle: refused
    EXPECT_EQ(a.parent(), nullptr);
}

TEST(TransformPlacement, LookAtPointsForwardAtTheTargetWithUpKeptUp) {
    HeadlessEngine headless;
    Transform& eye = headless.scene().Create("eye").transform();
    eye.SetPosition({0, 0, -10});
    eye.LookAt({10, 0, -10});
    ExpectNear(eye.forward(), {1, 0, 0});
    ExpectNear(eye.up(), {0, 1, 0});
    eye.LookAt({0, 10, -10}, {0, 0, 1});
    ExpectNear(eye.forward(), {0, 1, 0});
    ExpectNear(eye.up(), {0, 0, 1});
}
