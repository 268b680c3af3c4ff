/*
 * Checks that a component runs only when the references it declares as required are set. Needy
 * declares two pointers and notes each callback in a vector owned by the test; one test leaves a
 * pointer null and expects silence and a single log line, the other sets both and expects the
 * usual life from create to destroyed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/backends/headless/HeadlessEngine.h"
#include "platform/scene/Component.h"
#include "platform/scene/RequiredReferences.h"

namespace {

// Needs two references and counts the callbacks it gets.
class Needy : public Component {
public:
    Transform* target = nullptr;
    Object* marker = nullptr;
    std::vector<std::string>* heard = nullptr;  // not required: a test's own record

    void DeclareRequiredReferences(RequiredReferences& references) const override {
        // Need returns something that takes a further Need, so the declarations chain. The label
        // given here is the text that appears in the log line when that pointer is null.
        references.Need("Needy.target", target).Need("Needy.marker", marker);
    }
    void OnCreate() override { heard->push_back("create"); }
    void OnBeforeFirstFrame() override { heard->push_back("first frame"); }
    void OnPhysicsStep(float) override { heard->push_back("physics"); }
    void OnFrame() override { heard->push_back("frame"); }
    void OnDestroyed() override { heard->push_back("destroyed"); }
};

}  // namespace

TEST(RequiredReferences, AComponentWithOneMissingLogsItOnceAndNeverRuns) {
    HeadlessEngine headless;
    std::vector<std::string> heard;
    {
        // The callbacks wait until this scope closes, so the pointers can be set after
        // AddComponent. OnCreate uses heard without a null check, so it too must be set inside the
        // scope.
        Scene::AssemblyScope assembly(headless.scene());
        Needy& needy = headless.scene().Create("needy").AddComponent<Needy>();
        needy.target = &headless.scene().Create("target").transform();
        needy.heard = &heard;
    }
    headless.RunFrames(3);
    headless.scene().Create("needy").SetActive(false);  // another activation pass in the scene
    headless.RunFrame();

    EXPECT_TRUE(heard.empty());
    // Four frames and a second activation pass still give one line, and it names only marker,
    // since target was set.
    ASSERT_EQ(headless.log().lines().size(), 1u);
    EXPECT_EQ(headless.log().lines().front(), "scene: needy: Needy.marker is not set; the component does not run");
}

TEST(RequiredReferences, AComponentWithAllOfThemRunsAsAnyOther) {
    HeadlessEngine headless;
    std::vector<std::string> heard;
    Object* object = nullptr;
    {
        Scene::AssemblyScope assembly(headless.scene());
        object = &headless.scene().Create("needy");
        Needy& needy = object->AddComponent<Needy>();
        needy.target = &headless.scene().Create("target").transform();
        needy.marker = &headless.scene().Create("marker");
        needy.heard = &heard;
    }
    headless.RunFrame();
    headless.scene().Destroy(*object);
    // Destruction has been delivered by the end of this frame, and nothing may be heard after it.
    headless.RunFrame();

    EXPECT_EQ(heard.front(), "create");
    EXPECT_EQ(heard.back(), "destroyed");
    EXPECT_TRUE(headless.log().lines().empty());
}
