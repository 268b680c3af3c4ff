/*
 * Checks how local and world placement relate across parent chains, through setters, reparenting
 * and LookAt. The first tests compare against values worked out by hand. The last one makes a
 * series of changes and after each compares a transform with a copy of its chain rebuilt from
 * local values alone, which shows whether a kept world value has gone stale.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/backends/headless/HeadlessEngine.h"

namespace {

// Compares each axis by itself, so a failure names the component that is off; the tolerance
// absorbs float rounding from the rotations.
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
    // Scaled by 2 to (0, 0, 2), turned to (2, 0, 0), then moved by the parent's (1, 0, 0), which
    // gives the (3, 0, 0) below.
    child.SetLocalPosition({0, 0, 1});
    // Turning 90 degrees about y takes forward (+z) to right (+x).
    ExpectNear(child.position(), {3, 0, 0});
    ExpectNear(child.forward(), {1, 0, 0});
    ExpectNear(child.lossyScale(), {2, 2, 2});

    // Setting a world position undoes the parent in reverse: less (1, 0, 0) it is (0, 4, 0), the
    // turn about y leaves that as it is, and halving gives (0, 2, 0).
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

    // With true the local values are worked out anew so that the world placement stays, although
    // the new parent is moved and turned.
    b.SetParent(&a, true);
    ExpectNear(b.position(), {1, 2, 3});
    ExpectNear(b.lossyScale(), {2, 2, 2});
    EXPECT_LT(math::AngleBetween(b.rotation(), math::Identity), 1e-2f);

    Transform& c = headless.scene().Create("c").transform();
    c.SetLocalPosition({1, 0, 0});
    // With false the local values stay and the world placement jumps: (1, 0, 0) turns to (0, 1, 0)
    // and lands on the parent's (0, 5, 0).
    c.SetParent(&a, false);
    ExpectNear(c.localPosition(), {1, 0, 0});
    ExpectNear(c.position(), {0, 6, 0});  // z 90: +x turns to +y
    EXPECT_EQ(a.childCount(), 2);
    // A new child goes to the end of the list, and b already holds index 0.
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
    // The target is straight overhead, so an up direction of +y would be parallel to forward and
    // could not fix the roll; +z is given in its place.
    eye.LookAt({0, 10, -10}, {0, 0, 1});
    ExpectNear(eye.forward(), {0, 1, 0});
    ExpectNear(eye.up(), {0, 0, 1});
}

namespace {

// A fresh copy of `t`'s chain of parents, made only from their local values,
// so its world values come from no earlier reading.
Transform& FreshChain(Scene& scene, const Transform& t) {
    std::vector<const Transform*> chain;
    // Walks from the transform up to its root and inserts at the front, so the list ends up root
    // first.
    for (const Transform* at = &t; at != nullptr; at = at->parent()) chain.insert(chain.begin(), at);
    Transform* parent = nullptr;
    // Parents must be made before their children, so the last copy made is the one that stands for
    // t. The list holds at least t itself, so the result is never null.
    for (const Transform* link : chain) {
        Transform& copy = scene.Create("copy", parent).transform();
        copy.SetLocalPosition(link->localPosition());
        copy.SetLocalRotation(link->localRotation());
        copy.SetLocalScale(link->localScale());
        parent = &copy;
    }
    return *parent;
}

}  // namespace

// World values are kept between readings: every change of a transform or of
// one above it, however made, must show in the next reading below it.
TEST(TransformPlacement, WorldValuesFollowEveryKindOfChangeAboveOrAtTheTransform) {
    HeadlessEngine headless;
    Scene& scene = headless.scene();
    Transform& grand = scene.Create("grand").transform();
    Transform& parent = scene.Create("parent", &grand).transform();
    Transform& child = scene.Create("child", &parent).transform();
    Transform& other = scene.Create("other").transform();
    grand.SetLocalPosition({1, 2, 3});
    parent.SetLocalEulerAngles({0, 30, 0});
    child.SetLocalPosition({0, 0, 2});
    other.SetLocalPosition({-4, 0, 0});

    struct Case {
        const char* change;
        std::function<void()> make;
    };
    // The cases run in order on the same four transforms, and each starts from what the earlier
    // ones left. Moving one changes what later ones test: "other moved" reaches the child just
    // because the case before it put the child there.
    const Case cases[] = {
        {"grand local position", [&] { grand.SetLocalPosition({2, 0, -1}); }},
        {"parent world position", [&] { parent.SetPosition({0, 3, 0}); }},
        {"grand world rotation", [&] { grand.SetRotation(math::EulerToQuat({10, 20, 30})); }},
        {"parent Euler angles", [&] { parent.SetLocalEulerAngles({0, 0, 45}); }},
        {"parent turned", [&] { parent.Rotate({0, 15, 0}); }},
        {"grand looks at a point", [&] { grand.LookAt({5, 1, 5}); }},
        {"grand scale", [&] { grand.SetLocalScale({2, 1, 0.5f}); }},
        {"child world Euler angles", [&] { child.SetEulerAngles({0, 90, 0}); }},
        {"child moved under another, world kept", [&] { child.SetParent(&other, true); }},
        {"other moved", [&] { other.SetLocalPosition({0, -2, 7}); }},
        {"child back under grand, local kept", [&] { child.SetParent(&grand, false); }},
        {"grand's parent set", [&] { grand.SetParent(&other, false); }},
    };
    // The readings must come before the change. If nothing had been kept yet, a change that fails
    // to mark the kept values as out of date would go unnoticed.
    for (const Case& c : cases) {
        (void)child.position(), (void)child.rotation(), (void)child.lossyScale();  // fill what is kept
        (void)child.InverseTransformPoint({1, 1, 1});
        c.make();
        // Built after the change and never read before, so its world values can come from the
        // current local ones alone.
        const Transform& fresh = FreshChain(scene, child);
        SCOPED_TRACE(c.change);
        // The copy's rotations are normalised once more, so allow for rounding.
        ExpectNear(child.position(), fresh.position());
        EXPECT_LT(math::AngleBetween(child.rotation(), fresh.rotation()), 1e-2f);
        ExpectNear(child.lossyScale(), fresh.lossyScale());
        ExpectNear(child.InverseTransformPoint({1, 1, 1}), fresh.InverseTransformPoint({1, 1, 1}));
    }
}
