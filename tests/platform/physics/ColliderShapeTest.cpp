/*
 * Starts each case with a trigger box and a ball that do not touch, makes one change to size,
 * centre, scale, place or angle, and reads from the journal whether a contact began. Changes are
 * made after a first step, so they must reach shapes already in the physics world. The cases that
 * stay apart miss by little, which keeps a loose overlap test from passing.
 */
#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/backends/headless/HeadlessEngine.h"
#include "platform/physics/Physics.h"
#include "tests/platform/physics/ContactJournal.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// A static trigger box of size 1 at the origin, on a child of `holder`, and
// a kinematic ball of radius 0.25 at (1.5, 0, 0): 0.75 apart.
struct Shapes {
    Object* holder;
    BoxCollider* box;
    Object* ball;
    SphereCollider* sphere;
};

// The box has no body and stays static; the ball brings the kinematic one. Only the box keeps a
// journal, so one contact gives the single line box:ball.
Shapes BuildShapes(Scene& scene, std::vector<std::string>& journal) {
    Shapes shapes{};
    shapes.holder = &scene.Create("holder");
    Object& boxObject = scene.Create("box", &shapes.holder->transform());
    shapes.box = &boxObject.AddComponent<BoxCollider>();
    shapes.box->SetTrigger(true);
    boxObject.AddComponent<ContactJournal>(journal);
    shapes.ball = &scene.Create("ball");
    shapes.ball->transform().SetPosition({1.5f, 0.0f, 0.0f});
    shapes.ball->AddComponent<Rigidbody>().SetKinematic(true);
    shapes.sphere = &shapes.ball->AddComponent<SphereCollider>();
    shapes.sphere->SetRadius(0.25f);
    return shapes;
}

}  // namespace

TEST(ColliderShapes, ChangesOfSizeCentreOrScaleTakeEffectAtTheNextStep) {
    struct Case {
        const char* what;
        std::function<void(Shapes&)> change;
        bool overlaps;
    };
    // The box face is at x 0.5 and the ball's near side at 1.5 - 0.25 = 1.25. Size 3, centre 1 or
    // parent scale 3 each move the face to 1.5, past the ball's side. Scaling the ball by its
    // largest axis gives radius 0.25 * 5 = 1.25, reaching x 0.25; its x scale of 1 would change
    // nothing.
    const Case cases[] = {
        {"box size", [](Shapes& s) { s.box->SetSize({3.0f, 1.0f, 1.0f}); }, true},
        {"box centre", [](Shapes& s) { s.box->SetCenter({1.0f, 0.0f, 0.0f}); }, true},
        {"scale of the box's parent", [](Shapes& s) { s.holder->transform().SetLocalScale({3.0f, 1.0f, 1.0f}); }, true},
        {"sphere radius", [](Shapes& s) { s.sphere->SetRadius(1.2f); }, true},
        {"sphere scale, largest axis", [](Shapes& s) { s.ball->transform().SetLocalScale({1.0f, 5.0f, 0.5f}); }, true},
        {"ball moved wholly inside the box", [](Shapes& s) { s.ball->transform().SetPosition({0.1f, 0.0f, 0.0f}); }, true},
        // Bullet keeps contact points a little apart; they are no overlap.
        {"sphere radius 0.01 short of the box", [](Shapes& s) { s.sphere->SetRadius(0.99f); }, false},
        // Off a corner the nearest point is the corner, 0.42 from the centre, not a face 0.3 away.
        {"ball off the corner, 0.07 short of it",
         [](Shapes& s) { s.ball->transform().SetPosition({0.8f, 0.8f, 0.0f}); s.sphere->SetRadius(0.35f); }, false},
        {"ball off the corner, reaching it",
         [](Shapes& s) { s.ball->transform().SetPosition({0.8f, 0.8f, 0.0f}); s.sphere->SetRadius(0.45f); }, true},
        // Turned 45 degrees, the box reaches 0.71 along x.
        {"box turned towards the ball",
         [](Shapes& s) {
             // The ball reaches 0.9 - 0.25 = 0.65: short of the turned edge at 0.71, but clear of
             // an unturned face at 0.5.
             s.holder->transform().SetEulerAngles({0.0f, 45.0f, 0.0f});
             s.ball->transform().SetPosition({0.9f, 0.0f, 0.0f});
         }, true},
        {"box turned, ball beyond its edge",
         [](Shapes& s) {
             // Here the ball reaches only 1.0 - 0.25 = 0.75, just beyond the edge at 0.71.
             s.holder->transform().SetEulerAngles({0.0f, 45.0f, 0.0f});
             s.ball->transform().SetPosition({1.0f, 0.0f, 0.0f});
         }, false},
    };
    for (const Case& c : cases) {
        // Declared before the engine so that it is destroyed after it: the journal components hold
        // a reference to it.
        std::vector<std::string> journal;
        HeadlessEngine headless(nullptr, 0.02f);  // one physics step per frame
        Shapes shapes = BuildShapes(headless.scene(), journal);
        headless.RunFrame();
        EXPECT_THAT(journal, IsEmpty()) << c.what << ": apart before the change";

        c.change(shapes);
        // The second frame would show a contact that wrongly begins again while the overlap lasts.
        headless.RunFrames(2);
        if (c.overlaps) {
            EXPECT_THAT(journal, ElementsAre("box:ball")) << c.what;
        } else {
            EXPECT_THAT(journal, IsEmpty()) << c.what;
        }
    }
}
