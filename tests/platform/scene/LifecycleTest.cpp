/*
 * Pins down the order in which components receive their steps: creation, start, physics, frame.
 * The tests build small scenes, run single frames and compare Recorder journals; small helper
 * components spawn, throw, or look at their fields at creation time. Creation runs as soon as an
 * object is active in the hierarchy, while the start step waits for the first frame in which the
 * component is also enabled. The template and lookup tests cover how copied trees are put together
 * and how components are found in them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/backends/headless/HeadlessEngine.h"
#include "tests/platform/scene/Recorder.h"

using ::testing::ElementsAre;

namespace {

// Builds scene 1 with objects a and b, each with a recorder, and loads it.
void LoadTwoObjectScene(HeadlessEngine& headless, std::vector<std::string>& journal) {
    // The builder captures the journal by reference, so the journal must live as long as the scene
    // can be loaded.
    headless.engine().RegisterScene(1, [&](Scene& scene) {
        scene.Create("a").AddComponent<Recorder>(journal);
        scene.Create("b").AddComponent<Recorder>(journal);
    });
    headless.engine().LoadScene(1);
}

}  // namespace

TEST(Lifecycle, SceneLoadRunsEveryCreationBeforeAnyFirstFrameStep) {
    std::vector<std::string> journal;
    HeadlessEngine headless;
    LoadTwoObjectScene(headless, journal);
    EXPECT_THAT(journal, ElementsAre("a.create", "b.create"));

    journal.clear();
    headless.RunFrame();  // 1/60 s: no physics step is due yet
    // All starts come before any frame step, so in its first frame step an object can rely on the
    // others having started.
    EXPECT_THAT(journal, ElementsAre("a.start", "b.start", "a.frame", "b.frame"));
}

TEST(Lifecycle, PhysicsStepsComeBeforeFrameSteps) {
    std::vector<std::string> journal;
    // A frame of 0.02 s brings exactly one physics step, which the default frame of 1/60 s is too
    // short for.
    HeadlessEngine headless(nullptr, 0.02f);
    headless.scene().Create("a").AddComponent<Recorder>(journal).recordPhysics = true;
    headless.RunFrame();
    EXPECT_THAT(journal, ElementsAre("a.create", "a.start", "a.physics", "a.frame"));
}

TEST(Lifecycle, InactiveObjectIsCreatedWhenFirstActivated) {
    std::vector<std::string> journal;
    HeadlessEngine headless;
    Object& parent = headless.scene().Create("parent");
    parent.SetActive(false);
    // The child's own flag is on; its parent alone keeps it inactive, and that is enough to put
    // off even its creation.
    Object& child = headless.scene().Create("child", &parent.transform());
    child.AddComponent<Recorder>(journal);
    headless.RunFrames(3);
    EXPECT_TRUE(journal.empty()) << "an object under an inactive parent is not active in the hierarchy";

    parent.SetActive(true);
    EXPECT_THAT(journal, ElementsAre("child.create")) << "creation runs inside the activation call";
    headless.RunFrame();
    EXPECT_THAT(journal, ElementsAre("child.create", "child.start", "child.frame"));
}

TEST(Lifecycle, DisabledComponentWaitsForItsFirstFrameStep) {
    std::vector<std::string> journal;
    HeadlessEngine headless;
    Recorder& recorder = headless.scene().Create("a").AddComponent<Recorder>(journal);
    // Creation already ran inside AddComponent, so disabling can hold back just the start and
    // frame steps.
    recorder.SetEnabled(false);
    headless.RunFrames(2);
    EXPECT_THAT(journal, ElementsAre("a.create"));
    // The start step is put off and not lost: it runs in the first enabled frame, ahead of that
    // frame's step.
    recorder.SetEnabled(true);
    headless.RunFrame();
    EXPECT_THAT(journal, ElementsAre("a.create", "a.start", "a.frame"));
}

namespace {

// Makes one object with a recorder in its first frame step.
class Spawner : public Component {
public:
    explicit Spawner(std::vector<std::string>& journal) : _journal(journal) {}
    void OnFrame() override {
        if (_spawned) return;
        // Without this flag every later frame would add another object, and the second frame's
        // journal would not match.
        _spawned = true;
        scene().Create("spawned").AddComponent<Recorder>(_journal);
    }

private:
    std::vector<std::string>& _journal;
    bool _spawned = false;
};

}  // namespace

TEST(Lifecycle, ObjectMadeDuringAFrameIsCreatedAtOnceAndStartsNextFrame) {
    std::vector<std::string> journal;
    HeadlessEngine headless;
    headless.scene().Create("spawner").AddComponent<Spawner>(journal);
    headless.RunFrame();
    // The new object must not join the frame that is already running; its start and frame steps
    // both belong to the next one.
    EXPECT_THAT(journal, ElementsAre("spawned.create"));
    headless.RunFrame();
    EXPECT_THAT(journal, ElementsAre("spawned.create", "spawned.start", "spawned.frame"));
}

namespace {

// Reads, in its creation step, a reference that the template builder sets
// after adding the component.
class NeedsTarget : public Component {
public:
    Object* target = nullptr;
    bool sawTarget = false;
    // Keeps what creation saw. Looking at target later would prove nothing, because the builder
    // has filled it in by then.
    void OnCreate() override { sawTarget = target != nullptr; }
};

}  // namespace

TEST(Templates, CopyRunsCreationAfterTheBuilderHasSetEveryField) {
    HeadlessEngine headless;
    headless.engine().templates().Register("pair", [](Scene& scene, Transform* parent) -> Object& {
        Object& root = scene.Create("pair", parent);
        auto& needs = root.AddComponent<NeedsTarget>();
        // Runs after AddComponent has returned. Had creation run inside that call, sawTarget would
        // be false, so Copy must hold creation back until the builder is done.
        needs.target = &scene.Create("target", &root.transform());
        return root;
    });
    Object& holder = headless.scene().Create("holder");
    auto& copy = headless.engine().templates().Copy<NeedsTarget>("pair", headless.scene(), &holder.transform());
    EXPECT_TRUE(copy.sawTarget);
    EXPECT_EQ(copy.transform().parent(), &holder.transform());
    // The search begins at the object itself, so it finds the component on the root of the copy.
    EXPECT_EQ(copy.object().GetComponentInChildren<NeedsTarget>(), &copy);
    // Without a parent argument this copy is made at the root of the scene.
    auto& second = headless.engine().templates().Copy<NeedsTarget>("pair", headless.scene());
    EXPECT_NE(&second, &copy) << "every copy is a fresh tree";
}

TEST(Templates, MissingTemplateOrComponentIsReportedNotCrashed) {
    HeadlessEngine headless;
    headless.engine().templates().Register("plain", [](Scene& scene, Transform* parent) -> Object& {
        return scene.Create("plain", parent);
    });
    // An unknown name and a template without the requested component both end in a runtime_error
    // that the caller can catch.
    EXPECT_THROW(headless.engine().templates().Copy("nothing", headless.scene()), std::runtime_error);
    EXPECT_THROW(headless.engine().templates().Copy<NeedsTarget>("plain", headless.scene()), std::runtime_error);
}

namespace {

class Throws : public Component {
public:
    // The text of this exception is looked for in the log, after the object's name and the step
    // that failed.
    void OnFrame() override { throw std::runtime_error("no such slot"); }
};

}  // namespace

TEST(Lifecycle, AFailingCallbackIsLoggedAndTheFrameGoesOn) {
    std::vector<std::string> journal;
    HeadlessEngine headless;
    headless.scene().Create("bad").AddComponent<Throws>();
    // Created after the failing object, so its steps come later in the same frame and show that
    // the exception did not end the loop.
    headless.scene().Create("good").AddComponent<Recorder>(journal);
    headless.RunFrame();
    EXPECT_TRUE(headless.log().Contains("scene: bad, frame step: no such slot"));
    EXPECT_THAT(journal, ElementsAre("good.create", "good.start", "good.frame"));
}

TEST(Lookup, ComponentInParentFindsTheNearestAncestor) {
    std::vector<std::string> journal;
    HeadlessEngine headless;
    Object& top = headless.scene().Create("top");
    Recorder& topRecorder = top.AddComponent<Recorder>(journal);
    Object& middle = headless.scene().Create("middle", &top.transform());
    Object& leaf = headless.scene().Create("leaf", &middle.transform());
    // The middle object has no recorder yet, so the search passes it and goes on to the top.
    EXPECT_EQ(leaf.GetComponentInParent<Recorder>(), &topRecorder);
    Recorder& middleRecorder = middle.AddComponent<Recorder>(journal);
    EXPECT_EQ(leaf.GetComponentInParent<Recorder>(), &middleRecorder);
    // No object on the way up has one, and the search answers with null instead of throwing.
    EXPECT_EQ(top.GetComponentInParent<NeedsTarget>(), nullptr);
}
