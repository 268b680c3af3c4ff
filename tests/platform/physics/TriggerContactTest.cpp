/*
 * Checks which trigger contacts begin, how often and in what order. The tests place boxes whose
 * ContactJournal components append lines to one shared journal, move them through transforms, run
 * frames and compare the journal. The bodies here are kinematic, so boxes go where their
 * transforms put them and none is pushed. A line names the receiver first, so one contact between
 * two objects with journals gives two lines, and a third if the object that owns the body of one
 * of them has a journal too.
 */
#include <algorithm>
#include <cmath>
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

// Turns its object about the world y axis at every physics step.
class Turner : public Component {
public:
    // At 50 steps a second this is 1.8 degrees a step, or about 0.09 units at the rim of radius 3:
    // far less than a box of 0.6, so no slot can jump over the spot between two steps.
    void OnPhysicsStep(float step) override { transform().Rotate({0.0f, 90.0f * step, 0.0f}); }
};

// Compares whole lines, so the receiver and the other object must both match.
int Count(const std::vector<std::string>& journal, const std::string& line) {
    return static_cast<int>(std::count(journal.begin(), journal.end(), line));
}

// A board turning at 90 degrees per second (one turn in 4 s) with a kinematic
// body, carrying eight 0.6 boxes on a rim of radius 3, the first at 22.5
// degrees so that none starts at the spot (3, 0, 0).
void BuildBoard(Scene& scene, std::vector<std::string>& journal, bool slotsAreTriggers) {
    Object& board = scene.Create("board");
    board.AddComponent<Turner>();
    board.AddComponent<Rigidbody>().SetKinematic(true);
    // The slots have no Rigidbody of their own; contacts of their colliders also reach the board,
    // which holds the body, and this journal records them.
    board.AddComponent<ContactJournal>(journal);
    for (int i = 0; i < 8; ++i) {
        Object& slot = scene.Create("slot" + std::to_string(i), &board.transform());
        const float angle = glm::radians(22.5f + 45.0f * static_cast<float>(i));
        slot.transform().SetLocalPosition({3.0f * std::cos(angle), 0.0f, 3.0f * std::sin(angle)});
        auto& box = slot.AddComponent<BoxCollider>();
        box.SetSize(math::Vec3(0.6f));
        box.SetTrigger(slotsAreTriggers);
        slot.AddComponent<ContactJournal>(journal);
    }
}

// A box with a contact journal and, if asked, a kinematic body.
Object& AddBox(Scene& scene, std::vector<std::string>& journal, const char* name, math::Vec3 position,
               float size, bool isTrigger, bool isKinematic) {
    Object& object = scene.Create(name);
    object.transform().SetPosition(position);
    if (isKinematic) object.AddComponent<Rigidbody>().SetKinematic(true);
    auto& box = object.AddComponent<BoxCollider>();
    box.SetSize(math::Vec3(size));
    box.SetTrigger(isTrigger);
    object.AddComponent<ContactJournal>(journal);
    return object;
}

}  // namespace

TEST(TriggerContacts, EachSlotSweepingPastASpotBeginsOncePerPass) {
    struct Case {
        const char* what;
        bool slotsAreTriggers;
        math::Vec3 spotPosition;
        float spotSize;
        bool spotIsTrigger;
        bool spotIsKinematic;
    };
    // In each case exactly one side is a trigger, and at least one side, that of the slots, has a
    // kinematic body.
    const Case cases[] = {
        {"a kinematic trigger waiting at the landing spot", false, {3.0f, 0.0f, 0.0f}, 0.6f, true, true},
        {"a static trigger field beside the rim", false, {3.5f, 0.0f, 0.0f}, 1.0f, true, false},
        {"a static solid block met by trigger slots", true, {3.5f, 0.0f, 0.0f}, 1.0f, false, false},
    };
    for (const Case& c : cases) {
        std::vector<std::string> journal;
        HeadlessEngine headless;  // 60 frames and 50 physics steps per second
        BuildBoard(headless.scene(), journal, c.slotsAreTriggers);
        AddBox(headless.scene(), journal, "spot", c.spotPosition, c.spotSize, c.spotIsTrigger, c.spotIsKinematic);

        // No slot touches the spot at the start, and after two whole turns each is back where it
        // began, so no pass is cut short: two per slot, 8 x 2 = 16 in all, with three lines each.
        headless.RunSeconds(8.0f);  // two turns
        EXPECT_EQ(journal.size(), 8u * 2u * 3u) << c.what << ": the spot, the slot and the board hear each pass";
        for (int i = 0; i < 8; ++i) {
            const std::string slot = "slot" + std::to_string(i);
            EXPECT_EQ(Count(journal, "spot:" + slot), 2) << c.what << ", " << slot;
            EXPECT_EQ(Count(journal, slot + ":spot"), 2) << c.what << ", " << slot;
        }
        EXPECT_EQ(Count(journal, "board:spot"), 16) << c.what << ": the board owns the slots' body";
    }
}

TEST(TriggerContacts, BeginsOfOneStepFollowTheOrderTheCollidersEnteredTheWorld) {
    std::vector<std::string> journal;
    HeadlessEngine headless(nullptr, 0.02f);  // one physics step per frame
    AddBox(headless.scene(), journal, "gate", {0.0f, 0.0f, 0.0f}, 1.0f, true, false);
    Object& a = AddBox(headless.scene(), journal, "a", {10.0f, 0.0f, 0.0f}, 0.2f, false, true);
    Object& b = AddBox(headless.scene(), journal, "b", {20.0f, 0.0f, 0.0f}, 0.2f, false, true);
    Object& c = AddBox(headless.scene(), journal, "c", {30.0f, 0.0f, 0.0f}, 0.2f, false, true);
    a.SetActive(false);
    a.SetActive(true);  // a enters again, after c
    headless.RunFrame();
    EXPECT_THAT(journal, IsEmpty());

    // The moves are made in the order c, a, b, which differs from the order expected below, so the
    // order of moving cannot be what decides. The three solid boxes overlap each other as well,
    // but a pair without a trigger writes no line.
    for (Object* object : {&c, &a, &b}) object->transform().SetPosition({0.0f, 0.0f, 0.0f});
    headless.RunFrame();
    EXPECT_THAT(journal, ElementsAre("gate:b", "b:gate", "gate:c", "c:gate", "gate:a", "a:gate"));

    journal.clear();
    headless.RunFrames(3);
    EXPECT_THAT(journal, IsEmpty()) << "pairs that stay overlapping begin only once";
}

// Colliders that stood still skip taking their transforms; one moved only by
// its parent, after steps at rest, must still be taken to where it went.
TEST(TriggerContacts, ColliderAtRestMovedByItsParentMeetsWhatItReaches) {
    for (const bool kinematic : {false, true}) {
        std::vector<std::string> journal;
        HeadlessEngine headless(nullptr, 0.02f);  // one physics step per frame
        // The gate has a body in both runs, so the pair has one even when the holder has none.
        AddBox(headless.scene(), journal, "gate", {0.0f, 0.0f, 0.0f}, 1.0f, true, true);
        Object& holder = headless.scene().Create("holder");
        holder.transform().SetPosition({10.0f, 0.0f, 0.0f});
        if (kinematic) holder.AddComponent<Rigidbody>().SetKinematic(true);
        Object& held = headless.scene().Create("held", &holder.transform());
        held.AddComponent<BoxCollider>().SetSize(math::Vec3(0.2f));
        held.AddComponent<ContactJournal>(journal);
        headless.RunFrames(3);
        EXPECT_THAT(journal, IsEmpty()) << (kinematic ? "kinematic" : "static");

        holder.transform().SetPosition({0.0f, 0.0f, 0.0f});
        headless.RunFrame();
        // The holder has no journal, so even when it owns the body only two lines appear.
        EXPECT_THAT(journal, ElementsAre("gate:held", "held:gate")) << (kinematic ? "kinematic" : "static");
    }
}

namespace {

// On its first contact with "a", takes "b" out: destroyed or deactivated.
class Bouncer : public Component {
public:
    Object* b = nullptr;
    bool destroy = false;
    void OnTriggerContactBegin(Collider& other) override {
        if (other.object().name() != "a" || b == nullptr) return;
        if (destroy) {
            scene().Destroy(*b);
        } else {
            b->SetActive(false);
        }
        // Cleared so that this happens once, and so that no pointer to a destroyed object is kept.
        b = nullptr;
    }
};

}  // namespace

TEST(TriggerContacts, ColliderTakenOutDuringContactStepsGetsNoMoreBegins) {
    for (const bool destroy : {true, false}) {
        std::vector<std::string> journal;
        HeadlessEngine headless(nullptr, 0.02f);
        Object& gate = AddBox(headless.scene(), journal, "gate", {0.0f, 0.0f, 0.0f}, 1.0f, true, false);
        // a enters the world before b, so the gate hears of a first and takes b out while its
        // contact with b, due in the same step, is still to be reported.
        AddBox(headless.scene(), journal, "a", {0.0f, 0.0f, 0.0f}, 0.2f, false, true);
        Object& b = AddBox(headless.scene(), journal, "b", {0.0f, 0.0f, 0.0f}, 0.2f, false, true);
        auto& bouncer = gate.AddComponent<Bouncer>();
        bouncer.b = &b;
        bouncer.destroy = destroy;

        headless.RunFrames(3);
        EXPECT_THAT(journal, ElementsAre("gate:a", "a:gate")) << (destroy ? "destroyed" : "deactivated")
                                                             << ": b left the world inside the step";
        // Only a deactivated b may be touched again; the reference to a destroyed one must not be
        // used.
        if (!destroy) {
            journal.clear();
            b.SetActive(true);
            headless.RunFrame();
            EXPECT_THAT(journal, ElementsAre("gate:b", "b:gate")) << "back in the world, still overlapping: a new begin";
        }
    }
}
