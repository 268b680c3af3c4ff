/*
 * Drives one level through its life in the real game scene: no level exists after start-up,
 * SetUpLevel builds it, a coin and a finish line are added by hand, and a restart clears it all.
 * The steps share one session and build on each other, so their order matters. Pointers into the
 * level, such as its root, ground and finish line, are good only until the restart, so the checks
 * after it go through the scene, the manager and the director instead.
 */
#include <gtest/gtest.h>

#include <string>

#include "level/Collectable.h"
#include "level/CollectableManager.h"
#include "level/FinishLine.h"
#include "level/LevelDecorator.h"
#include "level/LevelManager.h"
#include "level/Segment.h"
#include "level/ThemeManager.h"
#include "platform/scene/TemplateLibrary.h"
#include "presentation/FXManager.h"
#include "tests/scenes/GameSession.h"

namespace {

// The direct children of `parent` that carry a T.
template <typename T>
int ChildrenWith(const Transform& parent) {
    // Counts children rather than components: a child with two T's adds one, and deeper
    // descendants are not visited.
    int count = 0;
    for (const Transform* child : parent.children()) count += child->object().GetComponent<T>() != nullptr ? 1 : 0;
    return count;
}

}  // namespace

TEST(GameLevel, TheGameScenesBuilderBuildsAThemedLevelThatARestartRemoves) {
    GameSession session;
    session.Start();
    Scene& scene = session.headless.scene();
    GameDirector& director = session.director();
    LevelManager& level = session.Find<LevelManager>("LevelManager");
    ThemeManager& themes = session.Find<ThemeManager>("ThemeManager");
    CollectableManager& collectables = session.Find<CollectableManager>("CollectableManager");
    ASSERT_EQ(director.levelManager, &level);
    EXPECT_EQ(director.themeManager, &themes);
    EXPECT_EQ(session.parts().fxManager->collectableManager, &collectables);
    EXPECT_EQ(scene.Find("Level"), nullptr) << "the coin-board flow builds no level";

    // Read after start-up, so that numbers drawn while the scene loaded don't count: only
    // SetUpLevel lies between the two readings.
    const RandomState before = session.engine().random().state();
    level.SetUpLevel();
    EXPECT_EQ(session.engine().random().state(), before) << "a build leaves the shared generator as it found it";

    Object* root = level.levelObject();
    ASSERT_NE(root, nullptr);
    EXPECT_GT(ChildrenWith<Segment>(root->transform()), 0);
    EXPECT_GT(level.levelLength, 0.0f);
    ASSERT_EQ(themes.currentTheme, session.data.levelObjects.themes().Find(session.data.settings.themeName.name));
    EXPECT_EQ(ChildrenWith<LevelDecorator>(root->transform()), 1) << "the theme's decorator";
    Object* ground = scene.Find("Ground");
    ASSERT_NE(ground, nullptr);
    EXPECT_EQ(ground->transform().parent(), &root->transform());
    ASSERT_FALSE(ground->transform().children().empty());
    const Transform& firstBlock = *ground->transform().children().front();
    // Must hold before front() is used below, which needs a child to be there; it also rules out a
    // second model on the block.
    ASSERT_EQ(firstBlock.children().size(), 1u);
    EXPECT_EQ(firstBlock.children().front()->object().name(), themes.currentTheme->groundBlockModelPrefab.name)
        << "each block holds the theme's ground model";

    // The builder places no level objects of its own; the scene's managers and templates make them in the level.
    collectables.CreateCollectable(CollectableType::Coin, {0.0f, 0.5f, 4.0f}, root->transform());
    EXPECT_EQ(ChildrenWith<Collectable>(root->transform()), 1);
    FinishLine& line = session.engine().templates().Copy<FinishLine>("FinishLine", scene, &root->transform());
    session.headless.RunFrame();
    EXPECT_EQ(director.finishLine.get(), &line);

    director.RestartLevel();
    session.headless.RunFrame();
    EXPECT_EQ(scene.Find("Level"), nullptr);
    EXPECT_EQ(level.levelObject(), nullptr);
    EXPECT_FALSE(director.finishLine);
    EXPECT_EQ(scene.Find("Ground"), nullptr);
}
