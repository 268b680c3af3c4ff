/*
 * Checks when a component is told that it became active or inactive in the hierarchy. A Watcher
 * notes its steps in a journal owned by the test, and the tests compare the journal after changing
 * active flags, the enabled flag, the parent, or the life of the object or scene. The rule they
 * share is that a step is told when the combined state flips, not whenever one of the flags behind
 * it is set. Clearing the journal between stages leaves just the steps of the next one.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/backends/headless/HeadlessEngine.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Writes "<object name>.<step>" for the creation, enabled, disabled and destroyed steps.
class Watcher : public Component {
public:
    explicit Watcher(std::vector<std::string>& journal) : _journal(journal) {}

    void OnCreate() override { Note("create"); }
    void OnEnabledInHierarchy() override { Note("enabled"); }
    void OnDisabledInHierarchy() override { Note("disabled"); }
    void OnDestroyed() override { Note("destroyed"); }

private:
    void Note(const char* step) { _journal.push_back(object().name() + "." + step); }

    // A reference, so the journal must outlive the component. The tests declare it before the
    // engine, which makes it the later of the two to be destroyed.
    std::vector<std::string>& _journal;
};

}  // namespace

TEST(ActiveAndEnabled, TellsEachFlipOfTheHierarchyOnce) {
    std::vector<std::string> journal;
    HeadlessEngine headless;
    Object& parent = headless.scene().Create("parent");
    Object& child = headless.scene().Create("child", &parent.transform());
    child.AddComponent<Watcher>(journal);
    // Adding a component to an active object runs both steps inside AddComponent, creation first;
    // no frame is needed.
    EXPECT_THAT(journal, ElementsAre("child.create", "child.enabled"));

    journal.clear();
    parent.SetActive(false);
    child.SetActive(false);  // already inactive in the hierarchy: nothing to tell
    parent.SetActive(true);  // the child's own flag still holds it back
    EXPECT_THAT(journal, ElementsAre("child.disabled"));

    journal.clear();
    // The parent is active again by now, so the child's own flag was the last thing holding it
    // back.
    child.SetActive(true);
    EXPECT_THAT(journal, ElementsAre("child.enabled"));
}

TEST(ActiveAndEnabled, SetEnabledAndReparentingTellTheComponent) {
    std::vector<std::string> journal;
    HeadlessEngine headless;
    Object& shelf = headless.scene().Create("shelf");
    // Kept inactive so that moving an item below it changes the item's state in the hierarchy
    // without touching the item's flags.
    shelf.SetActive(false);
    Object& item = headless.scene().Create("item");
    Watcher& watcher = item.AddComponent<Watcher>(journal);
    journal.clear();

    watcher.SetEnabled(false);
    // A repeated call changes nothing and must leave no second entry.
    watcher.SetEnabled(false);
    watcher.SetEnabled(true);
    // Going under the inactive shelf turns the item off, and going back to the root turns it on
    // again.
    item.transform().SetParent(&shelf.transform());
    item.transform().SetParent(nullptr);
    EXPECT_THAT(journal, ElementsAre("item.disabled", "item.enabled", "item.disabled", "item.enabled"));

    journal.clear();
    // The item is no longer below the shelf, so this must not reach it. The single entry expected
    // comes from the item's own SetActive call.
    shelf.SetActive(true);
    item.SetActive(false);
    watcher.SetEnabled(false);
    watcher.SetEnabled(true);  // still inactive: nothing flips
    EXPECT_THAT(journal, ElementsAre("item.disabled"));
}

TEST(ActiveAndEnabled, DestroyTellsDisabledAtOnceAndBeforeTheDestroyedStep) {
    std::vector<std::string> journal;
    HeadlessEngine headless;
    Object& parent = headless.scene().Create("parent");
    headless.scene().Create("child", &parent.transform()).AddComponent<Watcher>(journal);
    Object& sleeper = headless.scene().Create("sleeper");
    sleeper.AddComponent<Watcher>(journal);
    // Told of its disabling here, before the journal is cleared, so Destroy has no flip left to
    // report for it.
    sleeper.SetActive(false);
    journal.clear();

    // Destroy acts in two parts: the disabled step runs within the call, also for objects below
    // the destroyed one, and the destroyed step waits for the end of the frame.
    headless.scene().Destroy(parent);
    headless.scene().Destroy(sleeper);
    EXPECT_THAT(journal, ElementsAre("child.disabled")) << "the sleeper was told when it went inactive";
    headless.RunFrame();
    EXPECT_THAT(journal, ElementsAre("child.disabled", "child.destroyed", "sleeper.destroyed"));
}

TEST(ActiveAndEnabled, SceneUnloadTellsDisabledBeforeDestroyed) {
    std::vector<std::string> journal;
    HeadlessEngine headless;
    headless.engine().RegisterScene(1, [&](Scene& scene) { scene.Create("a").AddComponent<Watcher>(journal); });
    headless.engine().RegisterScene(2, [](Scene&) {});
    // Called outside a frame, the load is done by the time it returns, so the journal can be
    // checked without running one.
    headless.engine().LoadScene(1);
    EXPECT_THAT(journal, ElementsAre("a.create", "a.enabled"));

    journal.clear();
    headless.engine().LoadScene(2);
    EXPECT_THAT(journal, ElementsAre("a.disabled", "a.destroyed"));
}

TEST(ActiveAndEnabled, ComponentMadeInsideAnAssemblyScopeIsToldAfterItsCreation) {
    std::vector<std::string> journal;
    HeadlessEngine headless;
    {
        // While this scope is open, creation steps are held back; closing it runs them, followed
        // by the enabled step. The inner braces are there to close it before the last check.
        Scene::AssemblyScope assembly(headless.scene());
        headless.scene().Create("built").AddComponent<Watcher>(journal);
        EXPECT_THAT(journal, IsEmpty());
    }
    EXPECT_THAT(journal, ElementsAre("built.create", "built.enabled"));
}
