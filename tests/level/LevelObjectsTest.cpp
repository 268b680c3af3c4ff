/*
 * Tests the behaviour of single level objects on small scenes built by hand. Rigs create the
 * objects, fill in the pointers and data a component needs, and only then activate it or call its
 * set-up. The tests then call a method, run frames where the effect needs time, and read the
 * result from transforms, materials, animator states or rigid bodies. Bad data is expected to show
 * as a LevelDataError or a log line, and a count of log lines taken beforehand proves that an
 * operation stayed quiet.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/Collectable.h"
#include "level/CollectableAnimator.h"
#include "level/CollectableData.h"
#include "level/CollectableManager.h"
#include "level/FinishLine.h"
#include "level/LevelDataError.h"
#include "level/Obstacle.h"
#include "level/PlayerModelAnimator.h"
#include "platform/animation/Animation.h"
#include "platform/backends/headless/HeadlessEngine.h"
#include "platform/physics/Physics.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/TemplateLibrary.h"
#include "platform/tween/Tween.h"

namespace {

// Templates: "Coin" (a Collectable with a trigger box and a "Model" child
// that carries the animator), "Bare" (a Collectable without animator).
void RegisterCollectables(TemplateLibrary& templates) {
    templates.Register("Coin", [](Scene& scene, Transform* parent) -> Object& {
        Object& root = scene.Create("Coin", parent);
        root.AddComponent<Collectable>();
        root.AddComponent<BoxCollider>().SetTrigger(true);
        // The animator goes on the child, so the bobbing is read from the child's local position,
        // apart from the place given to the root.
        scene.Create("Model", &root.transform()).AddComponent<CollectableAnimator>();
        return root;
    });
    // This template exists and can be copied, but CreateCollectable rejects it because there is no
    // animator to give a delay to.
    templates.Register("Bare", [](Scene& scene, Transform* parent) -> Object& {
        Object& root = scene.Create("Bare", parent);
        root.AddComponent<Collectable>();
        return root;
    });
}

// The manager keeps pointers to the records. The coin is declared before the engine and so is
// destroyed after it, and the records passed in `more` must outlive the rig, which the tests
// ensure by declaring them first. The level is created from the engine and has to stay below it.
struct CollectableRig {
    // The manager's list: the coin's record, then `more`.
    explicit CollectableRig(const std::vector<const CollectableData*>& more = {}) {
        RegisterCollectables(headless.engine().templates());
        Object& object = headless.scene().Create("Collectables");
        // The list is filled while the object is inactive, since activation is when it gets
        // judged: the bad-list test finds its log line as soon as this constructor returns.
        object.SetActive(false);
        manager = &object.AddComponent<CollectableManager>();
        manager->collectableDataList = {&coin};
        manager->collectableDataList.insert(manager->collectableDataList.end(), more.begin(), more.end());
        object.SetActive(true);
    }

    // Counts the level's children in order of creation, which is not the number in the name. After
    // a ResetIndex the eighth child is Made(7) but is called "Coin 0".
    Object& Made(std::size_t i) const { return level.transform().children()[i]->object(); }
    CollectableAnimator& AnimatorOf(std::size_t i) const {
        // Dereferences without a test, so it is meant for copies of "Coin" and not of "Bare".
        return *Made(i).GetComponentInChildren<CollectableAnimator>();
    }

    CollectableData coin{CollectableType::Coin, {"Coin"}, {"CoinBurst"}};
    HeadlessEngine headless;
    Object& level = headless.scene().Create("Level");
    CollectableManager* manager = nullptr;
};

}  // namespace

TEST(CollectableManager, NumbersItsCollectablesAndStaggersTheirBobbingByFifths) {
    CollectableRig rig;
    for (int i = 0; i < 7; ++i)
        rig.manager->CreateCollectable(CollectableType::Coin, {0.0f, 0.0f, 2.0f * i}, rig.level.transform());
    // The ratio follows the index modulo 5, divided by 5: index 4 gives 0.8, index 5 starts again
    // at 0 and index 6 gives 0.2.
    const float ratios[] = {0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 0.0f, 0.2f};
    for (std::size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(rig.Made(i).name(), "Coin " + std::to_string(i));
        EXPECT_FLOAT_EQ(rig.AnimatorOf(i).levitationDelayRatio, ratios[i]) << i;
        EXPECT_FLOAT_EQ(rig.Made(i).transform().position().z, 2.0f * i);
    }
    // Only the numbering restarts. The earlier objects stay in the level, so two children are now
    // named "Coin 0".
    rig.manager->ResetIndex();
    rig.manager->CreateCollectable(CollectableType::Coin, {}, rig.level.transform());
    EXPECT_EQ(rig.Made(7).name(), "Coin 0");
    // The name comes straight from the record: no "CoinBurst" template is registered in this rig.
    EXPECT_EQ(rig.manager->DestructionPSPrefabForType(CollectableType::Coin), "CoinBurst");
}

TEST(CollectableAnimator, WithRatio08TheBobStartsAfter04SecondsAndEndsWithTheObject) {
    CollectableRig rig;
    for (int i = 0; i < 5; ++i) rig.manager->CreateCollectable(CollectableType::Coin, {}, rig.level.transform());
    Transform& model = rig.AnimatorOf(4).transform();  // index 4: ratio 0.8
    // The ratio is a share of half a second, so 0.8 means a delay of 0.4 seconds. At 0.38 the
    // model must still rest, and at 0.48 it must have left the ground.
    rig.headless.RunSeconds(0.38f);
    EXPECT_FLOAT_EQ(model.localPosition().y, 0.0f);
    rig.headless.RunSeconds(0.1f);
    EXPECT_GT(model.localPosition().y, 0.0f);
    rig.headless.RunSeconds(1.0f);
    // The bob may rise to 0.5 and no further. The small margin allows for rounding in the tween.
    EXPECT_LE(model.localPosition().y, 0.5f + 1e-4f);

    rig.headless.scene().Destroy(rig.Made(4));
    // A tween left running would go on writing to a transform that is gone, so the check follows a
    // frame in which the destruction can take effect.
    rig.headless.RunFrame();
    EXPECT_FALSE(tween::IsTweening(&model));
}

TEST(CollectableManager, DataFaultsInCreationStopWithALevelDataErrorAndLeaveNoCopy) {
    const CollectableData shield{CollectableType::Shield, {"Bare"}, {"ShieldBurst"}};  // a template without animator
    CollectableRig rig({&shield});
    // The two calls fail for different reasons: the shield has a record but its template lacks the
    // animator, while no record in the list has type 5.
    EXPECT_THROW(rig.manager->CreateCollectable(CollectableType::Shield, {}, rig.level.transform()), LevelDataError);
    EXPECT_THROW(rig.manager->CreateCollectable(static_cast<CollectableType>(5), {}, rig.level.transform()),
                 LevelDataError);
    // The frame lets a removal that waits for the end of a frame happen before the children are
    // counted.
    rig.headless.RunFrame();
    EXPECT_TRUE(rig.level.transform().children().empty());
    // A failed creation uses up no number, so the next good collectable would still be number 0.
    EXPECT_EQ(rig.manager->index(), 0);
}

TEST(CollectableManager, ABadListStopsOnlyThisManagerWithOneLogLine) {
    CollectableData second{CollectableType::Coin, {"Coin"}, {"Other"}};
    struct Case {
        const char* what;
        std::vector<const CollectableData*> list;
    };
    // The rig puts its own coin first, so the lists are coin and null, then coin and a second
    // coin.
    for (const Case& c : {Case{"empty entry", {nullptr}}, Case{"type twice", {&second}}}) {
        CollectableRig rig(c.list);
        ASSERT_FALSE(rig.headless.log().lines().empty()) << c.what;
        // rfind with position 0 looks only at the start of the line, so a result of 0 means the
        // line begins with this text.
        EXPECT_EQ(rig.headless.log().lines().back().rfind("level: collectable manager", 0), 0u) << c.what;
        Object& other = rig.headless.scene().Create("Other");  // the scene goes on
        EXPECT_FALSE(other.IsDestroyed());
        rig.headless.RunFrame();
        // Even the coin, whose own record is in order, is refused: one bad entry puts the whole
        // manager out of use, and a frame in between does not bring it back.
        EXPECT_THROW(rig.manager->CreateCollectable(CollectableType::Coin, {}, rig.level.transform()), LevelDataError)
            << c.what;
    }
}

TEST(Collectable, VanishesWhenThePlayerTouchesItAndStaysForAnythingElse) {
    for (const char* tag : {"Player", "Untagged"}) {
        CollectableRig rig;
        rig.manager->CreateCollectable(CollectableType::Coin, {0.0f, 0.0f, 3.0f}, rig.level.transform());
        // A Ref gives null once its object is destroyed, so it can still be asked after the coin
        // may have vanished. A plain reference could not.
        Ref<Object> made = rig.Made(0).ref();
        Object& walker = rig.headless.scene().Create("Walker");
        walker.SetTag(tag);
        walker.AddComponent<Rigidbody>().SetKinematic(true);
        walker.AddComponent<BoxCollider>();
        // The walker starts at the origin, three units from the coin. This frame passes while they
        // are apart, so the contact begins with the move below.
        rig.headless.RunFrame();
        walker.transform().SetPosition({0.0f, 0.0f, 3.0f});
        rig.headless.RunFrames(3);
        // One comparison covers both tags: the coin must be gone for "Player" and still there for
        // "Untagged".
        EXPECT_EQ(made.get() == nullptr, std::string(tag) == "Player") << tag;
    }
}

namespace {

// Object and component are created by the member initialisers, and the constructor body then adds
// the parts and links them by hand. A test can therefore take a part away again by setting its
// pointer to null.
struct ObstacleRig {
    ObstacleRig() {
        object.transform().SetPosition({1.0f, 0.0f, 5.0f});
        obstacle.rigidbody = &object.AddComponent<Rigidbody>();
        // Without this, the frame run before the blow would add a downward speed, and the expected
        // velocity has no y part.
        obstacle.rigidbody->SetUseGravity(false);
        obstacle.boxCollider = &object.AddComponent<BoxCollider>();
        obstacle.obstacleModel = &headless.scene().Create("Model", &object.transform()).transform();
    }

    HeadlessEngine headless{nullptr, 0.02f};
    Object& object = headless.scene().Create("Obstacle");
    Obstacle& obstacle = object.AddComponent<Obstacle>();
};

}  // namespace

TEST(Obstacle, UpdateWidthResizesTheBoxAndScalesTheModelAcross) {
    ObstacleRig rig;
    rig.obstacle.UpdateWidth(3.0f);
    EXPECT_FLOAT_EQ(rig.obstacle.width, 3.0f);
    // Width is the x axis. The other two sizes must keep their value of 1, both here and in the
    // model's scale.
    EXPECT_EQ(rig.obstacle.boxCollider->size(), math::Vec3(3.0f, 1.0f, 1.0f));
    EXPECT_EQ(rig.obstacle.obstacleModel->localScale(), math::Vec3(3.0f, 1.0f, 1.0f));
}

TEST(Obstacle, BlowAwayFromTwoUnitsBehindAdds8UnitsPerSecondStraightAway) {
    struct Case {
        math::Vec3 origin;
        math::Vec3 expected;
    };
    // In the first case the offset is (0, 0, 2). It is brought to length one before the speed is
    // applied, giving 8 and not 16. In the second case the origin is the obstacle's own position,
    // so there is no direction and the velocity must stay zero, not become NaN.
    for (const Case& c : {Case{{1.0f, 0.0f, 3.0f}, {0.0f, 0.0f, 8.0f}}, Case{{1.0f, 0.0f, 5.0f}, {0.0f, 0.0f, 0.0f}}}) {
        ObstacleRig rig;
        // Taken as an impulse, 8 on a mass of 40 would give a speed of only 0.2.
        rig.obstacle.rigidbody->SetMass(40.0f);  // a velocity change ignores the mass
        rig.headless.RunFrame();
        rig.obstacle.BlowAway(c.origin, 8.0f);
        const math::Vec3 velocity = rig.obstacle.rigidbody->velocity();
        for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(velocity[axis], c.expected[axis], 1e-4f) << axis;
    }
}

TEST(Obstacle, MissingPartsAreDataFaults) {
    ObstacleRig rig;
    rig.obstacle.rigidbody = nullptr;
    rig.obstacle.obstacleModel = nullptr;
    EXPECT_THROW(rig.obstacle.BlowAway({}, 8.0f), LevelDataError);
    EXPECT_THROW(rig.obstacle.UpdateWidth(3.0f), LevelDataError);
    // The width is still 1 after the failed call, so the missing model has to be noticed before
    // the new width is stored.
    EXPECT_FLOAT_EQ(rig.obstacle.width, 1.0f);
}

TEST(FinishLine, FadesItsLineOutOverHalfASecond) {
    HeadlessEngine headless;
    Object& object = headless.scene().Create("FinishLine");
    FinishLine& line = object.AddComponent<FinishLine>();
    line.finishLineSpriteRenderer = &object.AddComponent<MeshRenderer>();
    line.FadeOutFinishLine();
    headless.RunSeconds(0.25f);
    // Only the bounds are tested halfway, which leaves the shape of the fade open. The second
    // read, at 0.55 seconds, is past the end and must be exactly zero.
    const float halfway = line.finishLineSpriteRenderer->material().color.a;
    EXPECT_GT(halfway, 0.0f);
    EXPECT_LT(halfway, 1.0f);
    headless.RunSeconds(0.3f);
    EXPECT_FLOAT_EQ(line.finishLineSpriteRenderer->material().color.a, 0.0f);
}

namespace {

// The runner's controller: Idle -Run-> Run, Run -Win-> Win, any -Lose-> Lose,
// and, when asked for, an "UpperBody" layer: any -Win-> Cheer.
AnimatorController Runner(bool withUpperBody) {
    AnimatorController controller;
    controller.triggers = {"Run", "Lose", "Win"};
    controller.floats = {{"WalkRunRatio", 0.0f}};
    // A layer lists its name, weight, start state, states with their blend parameter, and
    // transitions as source, trigger and target. Win can be reached from Run only, while Lose has
    // no source and works from any state.
    AnimatorLayer base{"Base",
                       1.0f,
                       "Idle",
                       {{"Idle", ""}, {"Run", "WalkRunRatio"}, {"Lose", ""}, {"Win", ""}},
                       {{"", "Lose", "Lose"}, {"Idle", "Run", "Run"}, {"Run", "Win", "Win"}}};
    controller.layers = {base};
    // This layer shares the Win trigger with the base layer, so one trigger moves both. Its weight
    // starts at 0, so Cheer has no influence until the weight is raised.
    if (withUpperBody)
        controller.layers.push_back(
            {"UpperBody", 0.0f, "Empty", {{"Empty", ""}, {"Cheer", ""}}, {{"", "Win", "Cheer"}}});
    return controller;
}

// The animator is added before SetUp, and the lines are counted after it, so the tests measure
// only what later operations log. Without an animator the pointer stays null and UpperBody must
// not be called.
struct PlayerRig {
    explicit PlayerRig(bool withAnimator, bool withUpperBody = true) : controller(Runner(withUpperBody)) {
        Object& root = headless.scene().Create("Player");
        player = &root.AddComponent<PlayerModelAnimator>();
        player->playerAC = &controller;
        if (withAnimator) animator = &headless.scene().Create("Character", &root.transform()).AddComponent<Animator>();
        player->SetUp();
        logLines = headless.log().lines().size();
    }

    std::int32_t UpperBody() const { return animator->GetLayerIndex("UpperBody"); }

    HeadlessEngine headless;
    AnimatorController controller;
    PlayerModelAnimator* player = nullptr;
    Animator* animator = nullptr;
    std::size_t logLines = 0;
};

}  // namespace

TEST(PlayerModelAnimator, RunsWinsAndLosesThroughTheCharactersAnimator) {
    PlayerRig rig(true);
    ASSERT_TRUE(rig.player->hasCharacterAnimations());
    EXPECT_EQ(rig.animator->controller(), &rig.controller);

    rig.player->ResetAnimation();
    rig.player->UpdateWalkRunRatio(0.7f);
    // ResetAnimation fires the move from Idle to Run, and the frame carries it out. Win needs this
    // step, because its transition starts from Run.
    rig.headless.RunFrame();
    EXPECT_EQ(rig.animator->CurrentStateName(0), "Run");
    EXPECT_FLOAT_EQ(rig.animator->CurrentBlend(0), 0.7f);
    EXPECT_FLOAT_EQ(rig.animator->GetLayerWeight(rig.UpperBody()), 0.0f);

    rig.player->PlayWinAnimation();
    rig.headless.RunFrame();
    EXPECT_EQ(rig.animator->CurrentStateName(0), "Win");
    EXPECT_EQ(rig.animator->CurrentStateName(rig.UpperBody()), "Cheer");
    // The win raises the weight from 0 to 1. Reaching the Cheer state alone would not show on the
    // character.
    EXPECT_FLOAT_EQ(rig.animator->GetLayerWeight(rig.UpperBody()), 1.0f);

    rig.player->PlayLoseAnimation();  // rebinds first: weight and ratio back to their defaults
    rig.headless.RunFrame();
    EXPECT_EQ(rig.animator->CurrentStateName(0), "Lose");
    EXPECT_FLOAT_EQ(rig.animator->GetLayerWeight(rig.UpperBody()), 0.0f);
    EXPECT_FLOAT_EQ(rig.animator->GetFloat(Animator::StringToHash("WalkRunRatio")), 0.0f);
    EXPECT_EQ(rig.headless.log().lines().size(), rig.logLines);
}

TEST(PlayerModelAnimator, WithoutAnAnimatorEveryOperationDoesNothingAndLogsNothing) {
    PlayerRig rig(false);
    EXPECT_FALSE(rig.player->hasCharacterAnimations());
    rig.player->ResetAnimation();
    rig.player->PlayWinAnimation();
    rig.player->PlayLoseAnimation();
    rig.player->UpdateWalkRunRatio(1.0f);
    // The frame is part of the check: nothing may have been left pending that fails or logs later.
    rig.headless.RunFrame();
    EXPECT_EQ(rig.headless.log().lines().size(), rig.logLines);
}

TEST(PlayerModelAnimator, AControllerWithoutTheUpperBodyLayerSkipsTheLayerWeight) {
    PlayerRig rig(true, false);
    rig.player->ResetAnimation();
    rig.headless.RunFrame();
    rig.player->PlayWinAnimation();
    rig.headless.RunFrame();
    // Only the weight step drops out. The base layer must still get to Win.
    EXPECT_EQ(rig.animator->CurrentStateName(0), "Win");
    EXPECT_EQ(rig.headless.log().lines().size(), rig.logLines);  // no "no layer" line
}
