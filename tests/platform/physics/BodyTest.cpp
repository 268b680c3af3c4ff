/*
 * Checks rigid bodies by building a small scene in a headless engine, running a fixed number of
 * frames and comparing positions and velocities with values worked out by hand. At 0.02 s per
 * frame a frame is one physics step, so 25 frames are half a second. The tests write to transforms
 * or bodies between runs and read the result back from the same objects. Where a test loops over
 * cases, each case gets a fresh engine, so it sees no bodies of the case before.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/backends/headless/HeadlessEngine.h"
#include "platform/physics/Physics.h"
#include "tests/platform/physics/ContactJournal.h"

using ::testing::ElementsAre;

namespace {

// A static floor whose top is at y = 0.
void AddFloor(Scene& scene) {
    // Without a Rigidbody the floor stays put; its centre is half its height of 1 below zero, and
    // it reaches 5 units each way in x and z.
    Object& floor = scene.Create("floor");
    floor.transform().SetPosition({0.0f, -0.5f, 0.0f});
    floor.AddComponent<BoxCollider>().SetSize({10.0f, 1.0f, 10.0f});
}

void ExpectNear(math::Vec3 actual, math::Vec3 expected, float tolerance, const std::string& what) {
    for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(actual[axis], expected[axis], tolerance) << what << ", axis " << axis;
}

}  // namespace

TEST(Bodies, KinematicCoinSwitchedToDynamicFallsThroughATriggerAndLandsOnTheFloor) {
    // Declared before the engine, so that it is destroyed after the components that hold a
    // reference to it.
    std::vector<std::string> journal;
    HeadlessEngine headless(nullptr, 0.02f);  // one physics step per frame
    AddFloor(headless.scene());
    Object& mist = headless.scene().Create("mist");
    mist.transform().SetPosition({0.0f, 1.0f, 0.0f});
    // The mist spans y 0.9 to 1.1. The coin, 0.05 thick each way from its centre, starts clear
    // above it and is clear below it after the 25 falling frames, so the journal covers one whole
    // pass.
    auto& mistBox = mist.AddComponent<BoxCollider>();
    mistBox.SetSize({2.0f, 0.2f, 2.0f});
    mistBox.SetTrigger(true);
    Object& coin = headless.scene().Create("coin");
    coin.transform().SetPosition({0.0f, 2.0f, 0.0f});
    auto& body = coin.AddComponent<Rigidbody>();
    body.SetKinematic(true);
    auto& box = coin.AddComponent<BoxCollider>();
    box.SetSize({0.6f, 0.1f, 0.6f});
    box.SetTrigger(true);
    coin.AddComponent<ContactJournal>(journal);

    headless.RunFrames(25);
    EXPECT_EQ(coin.transform().position().y, 2.0f) << "a kinematic body stays where its transform is";

    // Both switches happen while the body is already in the world, after steps as a kinematic
    // trigger: the fall needs the body dynamic, the landing needs the collider solid.
    body.SetKinematic(false);
    box.SetTrigger(false);
    headless.RunFrames(25);  // 0.5 s: 2 - g t^2 / 2 = 0.77 (0.72 in steps of 0.02 s)
    EXPECT_NEAR(coin.transform().position().y, 0.75f, 0.05f);
    EXPECT_NEAR(body.velocity().y, -9.81f * 0.5f, 0.1f);
    // The mist carries no journal, so there is no "mist:coin" line; a second "coin:mist" would
    // mean that the contact began again on the way through.
    EXPECT_THAT(journal, ElementsAre("coin:mist")) << "the falling coin passes the trigger once";

    headless.RunFrames(100);
    ExpectNear(coin.transform().position(), {0.0f, 0.05f, 0.0f}, 0.01f, "resting on the floor");
    ExpectNear(body.velocity(), math::Vec3(0.0f), 0.05f, "at rest");
}

// Each pair of shapes meets in a contact test of its own (see
// detail/BoxSphereConfiguration.h): a pair left without one would let the
// body fall through, and a test given its shapes the wrong way round would
// push it down instead of up.
TEST(Bodies, EachShapeComesToRestOnEachShape) {
    struct Case {
        const char* name;
        bool fallingSphere;
        bool sphereBelow;
        float restingY;  // top of the shape below at y = 0; a box of height 0.2 or a sphere of radius 0.25
    };
    // The mixed pair comes twice, once with the sphere falling and once with the box, so that both
    // orders of the shapes are tried.
    const Case cases[] = {
        {"box on box", false, false, 0.1f},
        {"sphere on box", true, false, 0.25f},
        {"box on sphere", false, true, 0.1f},
        {"sphere on sphere", true, true, 0.25f},
    };
    for (const Case& c : cases) {
        HeadlessEngine headless(nullptr, 0.02f);
        Object& below = headless.scene().Create("below");
        if (c.sphereBelow) {
            below.transform().SetPosition({0.0f, -1.0f, 0.0f});
            below.AddComponent<SphereCollider>().SetRadius(1.0f);
        } else {
            below.transform().SetPosition({0.0f, -0.5f, 0.0f});
            below.AddComponent<BoxCollider>().SetSize({10.0f, 1.0f, 10.0f});
        }
        Object& falling = headless.scene().Create("falling");
        falling.transform().SetPosition({0.0f, 1.0f, 0.0f});
        auto& body = falling.AddComponent<Rigidbody>();
        if (c.fallingSphere) falling.AddComponent<SphereCollider>().SetRadius(0.25f);
        else falling.AddComponent<BoxCollider>().SetSize({0.4f, 0.2f, 0.4f});

        // The drop of at most 0.9 takes about 0.43 s; the rest of the 3 s lets the body settle
        // before its height and speed are read.
        headless.RunFrames(150);
        EXPECT_NEAR(falling.transform().position().y, c.restingY, 0.02f) << c.name;
        EXPECT_NEAR(body.velocity().y, 0.0f, 0.05f) << c.name;
    }
}

TEST(Bodies, ColliderOnAChildCarriesTheBodyItBelongsTo) {
    HeadlessEngine headless(nullptr, 0.02f);
    AddFloor(headless.scene());
    Object& crate = headless.scene().Create("crate");
    crate.transform().SetPosition({2.0f, 3.0f, 0.0f});
    // The crate has no collider of its own, so nothing stops it at the floor: the ball starts at y
    // 4 and drops 3.5 to rest at its radius of 0.5, which leaves the crate's origin at -0.5, under
    // the floor's top.
    crate.AddComponent<Rigidbody>();
    Object& ball = headless.scene().Create("ball", &crate.transform());
    ball.transform().SetLocalPosition({0.0f, 1.0f, 0.0f});
    ball.AddComponent<SphereCollider>();

    headless.RunFrames(150);
    ExpectNear(crate.transform().position(), {2.0f, -0.5f, 0.0f}, 0.01f, "the ball, 1 above the crate, rests on the floor");
    ExpectNear(ball.transform().position(), {2.0f, 0.5f, 0.0f}, 0.01f, "the child rides along");
}

TEST(Bodies, ForcesChangeTheVelocityAtOnce) {
    struct Case {
        const char* what;
        float mass;
        ForceMode mode;
        math::Vec3 force;
        math::Vec3 velocity;
    };
    // A push of 8 away from a point 2 units behind the body at (1, 0, 3).
    const math::Vec3 away = glm::normalize(math::Vec3(1.0f, 0.0f, 3.0f) - math::Vec3(1.0f, 0.0f, 1.0f));
    // The impulse is divided by the mass, 4 / 2 = 2; the velocity change is taken as it is, 8
    // along z, whatever the mass of 5.
    const Case cases[] = {
        {"impulse", 2.0f, ForceMode::Impulse, {4.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f}},
        {"velocity change ignores the mass", 5.0f, ForceMode::VelocityChange, away * 8.0f, {0.0f, 0.0f, 8.0f}},
    };
    for (const Case& c : cases) {
        HeadlessEngine headless(nullptr, 0.02f);
        Object& obstacle = headless.scene().Create("obstacle");
        obstacle.transform().SetPosition({1.0f, 0.0f, 3.0f});
        auto& body = obstacle.AddComponent<Rigidbody>();
        body.SetMass(c.mass);
        body.SetUseGravity(false);
        obstacle.AddComponent<BoxCollider>();

        body.AddForce(c.force, c.mode);
        ExpectNear(body.velocity(), c.velocity, 1e-5f, c.what);
        headless.RunFrames(25);
        ExpectNear(obstacle.transform().position(), math::Vec3(1.0f, 0.0f, 3.0f) + 0.5f * c.velocity, 1e-3f, c.what);
    }
}

TEST(Bodies, ImpulseTorqueTurnsByTheInverseInertia) {
    HeadlessEngine headless(nullptr, 0.02f);
    Object& ball = headless.scene().Create("ball");
    auto& body = ball.AddComponent<Rigidbody>();
    ball.AddComponent<SphereCollider>();  // radius 0.5, mass 1: inertia 2/5 m r^2 = 0.1

    // No mode is named, and the result is that of an impulse: 0.2 / 0.1 = 2 radians per second,
    // read back as about 114.6 degrees per second.
    body.AddTorque({0.0f, 0.2f, 0.0f});
    ExpectNear(body.angularVelocity(), {0.0f, glm::degrees(2.0f), 0.0f}, 1e-3f, "degrees per second");
}

TEST(Bodies, ForcesOnAKinematicBodyAreLoggedAndChangeNothing) {
    HeadlessEngine headless(nullptr, 0.02f);
    Object& crate = headless.scene().Create("crate");
    auto& body = crate.AddComponent<Rigidbody>();
    body.SetKinematic(true);
    crate.AddComponent<BoxCollider>();

    body.AddForce({0.0f, 5.0f, 0.0f}, ForceMode::Impulse);
    headless.RunFrames(10);
    // Compared exactly, since neither the impulse nor gravity, which is left on, may move the body
    // at all.
    EXPECT_EQ(crate.transform().position(), math::Vec3(0.0f));
    EXPECT_TRUE(headless.log().Contains("physics: crate: AddForce ignored: the body is kinematic"));
}

// Bullet works out a kinematic trigger's velocity only when asked, a solid
// kinematic body's at every step (it pushes dynamic ones); both must read as
// the last step's move, also after a while at rest.
TEST(Bodies, AKinematicBodyReportsHowItMovedOverTheLastStep) {
    for (const bool trigger : {true, false}) {
        const std::string what = trigger ? "trigger" : "solid";
        HeadlessEngine headless(nullptr, 0.02f);  // one physics step per frame
        Object& rim = headless.scene().Create("rim");
        auto& body = rim.AddComponent<Rigidbody>();
        body.SetKinematic(true);
        rim.AddComponent<BoxCollider>().SetTrigger(trigger);
        headless.RunFrame();
        ExpectNear(body.velocity(), math::Vec3(0.0f), 1e-5f, what + " at rest");

        for (int step = 1; step <= 3; ++step) {
            rim.transform().SetPosition({0.1f * static_cast<float>(step), 0.0f, 0.0f});  // 5 units a second
            rim.transform().SetEulerAngles({0.0f, 1.0f * static_cast<float>(step), 0.0f});  // 50 degrees a second
            headless.RunFrame();
        }
        ExpectNear(body.velocity(), {5.0f, 0.0f, 0.0f}, 1e-3f, what + " moving");
        ExpectNear(body.angularVelocity(), {0.0f, 50.0f, 0.0f}, 0.05f, what + " turning");

        // No transform is written before this frame, so the last step's move is zero; a velocity
        // kept from the step before would still read 5.
        headless.RunFrame();
        ExpectNear(body.velocity(), math::Vec3(0.0f), 1e-5f, what + " stopped");
        ExpectNear(body.angularVelocity(), math::Vec3(0.0f), 1e-3f, what + " stopped");
    }
}
