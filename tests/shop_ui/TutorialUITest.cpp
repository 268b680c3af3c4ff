#include <cstdint>
#include <initializer_list>

#include <gtest/gtest.h>

#include "tests/shop_ui/ShopScene.h"

namespace {

std::shared_ptr<StoreSnapshot> StoreWithFlags(std::initializer_list<const char*> completed) {
    auto storage = std::make_shared<StoreSnapshot>();
    for (const char* flag : completed) storage->emplace(flag, std::int32_t{1});
    return storage;
}

struct TutorialScene : ShopScene {
    explicit TutorialScene(std::initializer_list<const char*> completed = {}) : ShopScene(StoreWithFlags(completed)) {
        Build();
    }

    bool textShown() const { return tutorial->tutorialText->object().activeSelf(); }
    const std::string& text() const { return tutorial->tutorialText->text; }
    bool blockerShown() const { return tutorial->blockImage->activeSelf(); }
    bool handShown() const { return tutorial->handTransform->object().activeSelf(); }
    // Where the hand's pivot is against its button's, in screen pixels.
    math::Vec2 HandOffsetFrom(const UpgradeButton& button) const {
        return RectPlacement::PivotOnScreen(*tutorial->handTransform) -
               RectPlacement::PivotOnScreen(*RectTransform::Of(button.object()));
    }
};

void ExpectHandUnder(const TutorialScene& scene, const UpgradeButton& button) {
    const math::Vec2 offset = scene.HandOffsetFrom(button);
    EXPECT_NEAR(offset.x, 0.0f, 1e-3f);
    EXPECT_NEAR(offset.y, -100.0f, 1e-3f);
}

}  // namespace

TEST(Tutorial, TheStartShowsTheFirstStepNotYetCompleted) {
    {
        SCOPED_TRACE("a new player: income");
        TutorialScene scene;
        EXPECT_TRUE(scene.textShown());
        EXPECT_EQ(scene.text(), "Click To Add Income Point");
        EXPECT_TRUE(scene.blockerShown());
        EXPECT_TRUE(scene.handShown());
        ExpectHandUnder(scene, *scene.incomeButton);
    }
    {
        SCOPED_TRACE("income done: add coin, without the blocker");
        TutorialScene scene({"IncomeUpgrade"});
        EXPECT_EQ(scene.text(), "Click To Add Coin");
        EXPECT_FALSE(scene.blockerShown());
        ExpectHandUnder(scene, *scene.addCoinButton);
    }
    for (auto flags : {std::initializer_list<const char*>{"AddCoinLevel"}, {"IncomeUpgrade", "AddCoinLevel"}}) {
        SCOPED_TRACE("add coin done: none");
        TutorialScene scene(flags);
        EXPECT_FALSE(scene.textShown());
        EXPECT_FALSE(scene.handShown());
        EXPECT_FALSE(scene.blockerShown());
    }
}

TEST(Tutorial, TheHandFollowsItsButton) {
    TutorialScene scene;
    RectTransform::Of(scene.incomeButton->object())->anchoredPosition += math::Vec2(-200.0f, 300.0f);
    scene.headless.RunFrame();
    ExpectHandUnder(scene, *scene.incomeButton);
}

TEST(Tutorial, ClosingTheIncomeStepSavesItAtOnceAndStartsAddCoinAQuarterSecondLater) {
    TutorialScene scene;
    scene.tutorial->CloseTutorial(KeyForInt::AddCoinLevel);
    EXPECT_TRUE(scene.textShown()) << "another step's key closes nothing";
    EXPECT_EQ(scene.SavedInt("AddCoinLevel"), 0);

    scene.tutorial->CloseTutorial(KeyForInt::IncomeUpgrade);
    EXPECT_EQ(scene.SavedInt("IncomeUpgrade"), 1) << "on storage, not only in memory";
    EXPECT_FALSE(scene.textShown());
    EXPECT_FALSE(scene.blockerShown());
    EXPECT_FALSE(scene.handShown());

    scene.headless.RunSeconds(0.2f);
    EXPECT_FALSE(scene.textShown());
    scene.headless.RunSeconds(0.1f);
    EXPECT_TRUE(scene.textShown());
    EXPECT_EQ(scene.text(), "Click To Add Coin");
    EXPECT_FALSE(scene.blockerShown());
    ExpectHandUnder(scene, *scene.addCoinButton);
}

TEST(Tutorial, AStepStartedOverAnotherReplacesItSoTheEarlierOneStaysUnfinished) {
    TutorialScene scene({"IncomeUpgrade"});
    scene.tutorial->DoMergeTutorial();
    scene.tutorial->DoMergeTutorial();  // the board asks again; the same state
    scene.headless.RunFrame();
    EXPECT_EQ(scene.text(), "Click To Merge Coins");
    EXPECT_TRUE(scene.blockerShown());
    ExpectHandUnder(scene, *scene.mergeButton);

    scene.tutorial->CloseTutorial(KeyForInt::AddCoinLevel);
    EXPECT_TRUE(scene.textShown());
    scene.tutorial->CloseTutorial(KeyForInt::MergeCoinsLevel);
    EXPECT_FALSE(scene.textShown());
    EXPECT_EQ(scene.SavedInt("MergeCoinsLevel"), 1);
    EXPECT_EQ(scene.SavedInt("AddCoinLevel"), 0);
    scene.tutorial->CloseTutorial(KeyForInt::MergeCoinsLevel);  // none runs now
}
