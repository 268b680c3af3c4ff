/*
 * Checks that destruction happens in two stages: an object is marked and stops getting steps at
 * once, but leaves the scene at the end of the frame. The tests use Recorder journals for the
 * order of steps and Ref handles for whether an object is still there. Destroyer makes the call
 * from inside a frame, while the other tests call Destroy between frames and then run time
 * forward.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/backends/headless/HeadlessEngine.h"
#include "tests/platform/scene/Recorder.h"

using ::testing::ElementsAre;

namespace {

// Destroys `victim` in its first frame step.
class Destroyer : public Component {
public:
    Object* victim = nullptr;
    Ref<Object> handle;
    bool victimMarked = false;
    bool handleHeldInFrame = false;
    void OnFrame() override {
        // Nothing to do until the test sets a victim, and again after the first call has cleared
        // it.
        if (!victim) return;
        scene().Destroy(*victim);
        victimMarked = victim->IsDestroyed();
        // Taken after Destroy on purpose: even a handle made this late holds until the frame ends
        // and reads empty afterwards.
        handle = victim->ref();
        handleHeldInFrame = static_cast<bool>(handle);
        // Dropped because the object is gone after this frame and the pointer would dangle in the
        // next one.
        victim = nullptr;
    }
};

}  // namespace

TEST(Destruction, ObjectStopsAtOnceAndLeavesAtTheEndOfTheFrame) {
    std::vector<std::string> journal;
    HeadlessEngine headless;
    // The destroyer comes first, so the victim's frame step of that same frame is skipped.
    Destroyer& destroyer = headless.scene().Create("destroyer").AddComponent<Destroyer>();
    Object& victim = headless.scene().Create("victim");
    victim.AddComponent<Recorder>(journal);
    Object& child = headless.scene().Create("child", &victim.transform());
    child.AddComponent<Recorder>(journal);
    Ref<Object> handle = victim.ref();
    destroyer.victim = &victim;

    headless.RunFrame();
    EXPECT_TRUE(destroyer.victimMarked);
    EXPECT_TRUE(destroyer.handleHeldInFrame) << "a destroyed object is still there until the end of the frame";
    // The start steps are present because they run for all objects before the first frame step,
    // which is where the destroyer acts. No frame entry follows them, and the child gets its
    // destroyed step before its parent.
    EXPECT_THAT(journal, ElementsAre("victim.create", "child.create", "victim.start", "child.start",
                                     "child.destroyed", "victim.destroyed"));
    EXPECT_FALSE(handle) << "handles read empty once the object has left the scene";
    EXPECT_FALSE(destroyer.handle);
    EXPECT_EQ(headless.scene().Find("child"), nullptr);
}

TEST(Destruction, DestroyingAChildAndItsParentInOneFrameRunsEachDestroyedStepOnce) {
    std::vector<std::string> journal;
    HeadlessEngine headless;
    Object& parent = headless.scene().Create("parent");
    Object& child = headless.scene().Create("child", &parent.transform());
    child.AddComponent<Recorder>(journal);
    // The child is marked on its own, then again through its parent, and the parent is marked
    // twice. One destroyed entry must come of it, and no start entry, since nothing marked here
    // lives to a frame step.
    headless.scene().Destroy(child);
    headless.scene().Destroy(parent);
    headless.scene().Destroy(parent);
    headless.RunFrame();
    EXPECT_THAT(journal, ElementsAre("child.create", "child.destroyed"));
    EXPECT_TRUE(headless.scene().objects().empty());
}

TEST(Destruction, DelayedCallsAndRoutinesOfARemovedComponentNeverRun) {
    std::vector<std::string> journal;
    HeadlessEngine headless;
    Object& object = headless.scene().Create("owner");
    Recorder& owner = object.AddComponent<Recorder>(journal);
    int calls = 0;
    // Due after 0.1 s, well within the second run below, so a count of 0 means that the call was
    // dropped with its owner and not just late.
    headless.engine().scheduler().Invoke(&owner, "Later", 0.1f, [&] { ++calls; });
    headless.scene().Destroy(object);
    headless.RunSeconds(1.0f);
    EXPECT_EQ(calls, 0);
}
