/*
 * Tests the card that announces a coin level above the stored discovery level, from its appearance
 * to the payment of its prize. ShowDiscoveryPopup starts a delay of one second, after which the
 * card and its Continue button grow. Pressing Continue shrinks them and sends out money images,
 * each of which pays its share when it lands. Most tests run this in a small shop scene and move
 * time on in frames; one uses the real game scene to see what the card covers.
 */
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "settings/SettingsUI.h"
#include "tests/shop_ui/ShopScene.h"
#include "tests/shop_ui/ShopSession.h"

namespace {

// With the tutorial done, so that no blocker covers the card.
std::shared_ptr<StoreSnapshot> StoreWithDiscovery(std::optional<std::int32_t> level) {
    // Without a level the key is left out altogether, which is a different start from a stored 0;
    // both must count as level 1.
    auto storage = std::make_shared<StoreSnapshot>();
    storage->emplace("AddCoinLevel", std::int32_t{1});
    if (level) storage->emplace("KEY_INT_DiscoveryLevel", *level);
    return storage;
}

struct CardScene : ShopScene {
    // The store goes to the base class first, and the scene is built on it afterwards, so the
    // stored discovery level is there from the beginning.
    explicit CardScene(std::optional<std::int32_t> storedLevel = std::nullopt)
        : ShopScene(StoreWithDiscovery(storedLevel)) {
        Build();
    }

    Object& card() { return *info->discoveryTransform; }
    Object& continueButton() { return *info->discoveryButton; }
    // Shows the card and waits until it and its button have grown.
    void Discover(int coinLevel) {
        // One second of delay and about half a second of growth end before 1.6 seconds, so the
        // card is at full size when this returns.
        info->ShowDiscoveryPopup(coinLevel);
        headless.RunSeconds(1.6f);
    }
    void PressContinue() { Press(*continueButton().GetComponent<Button>()); }
    // Collects the events since the scene was made, so a second card adds to the list and does not
    // replace it.
    std::vector<std::int64_t> CompletedLevels() {
        std::vector<std::int64_t> levels;
        for (const PublisherEvent& event : headless.publisherRecorder().events())
            if (event.kind == PublisherEventKind::LevelCompleted) levels.push_back(event.levelNo);
        return levels;
    }
    // The images on their way; landed ones wait hidden for the next prize.
    int MoneyImagesFlying() {
        int count = 0;
        for (const auto& object : headless.scene().objects())
            if (object->name() == "MoneyImage" && object->activeSelf() && !object->IsDestroyed()) ++count;
        return count;
    }
};

}  // namespace

// Each case has a scene of its own, because a shown card changes the stored level that the next
// one would start from.
TEST(DiscoveryCard, ShowsANewHigherCoinLevelOnceAndStoresIt) {
    struct Case {
        const char* name;
        std::optional<std::int32_t> storedLevel;
        int coinLevel;
        bool shown;
        std::int32_t levelAfter;
        const char* title;
        const char* value;
        const char* icon;
    };
    // A coin is worth 4 to the power of its level less one: level 4 gives 64, and level 13 gives
    // 16,777,216, shown as 16.8M. The icon is the level less one, modulo three: level 5 gives 1,
    // the second icon, and level 13 gives 0, the first.
    const Case cases[] = {
        {"level 1 never shows a card", std::nullopt, 1, false, 1, "", "", ""},
        {"the first card is for level 2", std::nullopt, 2, true, 2, "Coin Level 2", "Level 2 coin, worth 4", "coin-b"},
        {"a stored 0 counts as 1", 0, 2, true, 2, "Coin Level 2", "Level 2 coin, worth 4", "coin-b"},
        {"a stored 1 counts as 1", 1, 2, true, 2, "Coin Level 2", "Level 2 coin, worth 4", "coin-b"},
        {"a restored coin at the stored level shows nothing", 5, 5, false, 5, "", "", ""},
        {"two levels above raises the discovery by one", 1, 4, true, 2, "Coin Level 4", "Level 4 coin, worth 64", "coin-a"},
        {"the icons cycle: level 5 of three icons shows the second", 4, 5, true, 5, "Coin Level 5", "Level 5 coin, worth 256", "coin-b"},
        {"level 13 in the short money form", 12, 13, true, 13, "Coin Level 13", "Level 13 coin, worth 16.8M", "coin-a"},
        {"level 16 in the short money form", 15, 16, true, 16, "Coin Level 16", "Level 16 coin, worth 1.1B", "coin-a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CardScene scene(c.storedLevel);
        scene.Discover(c.coinLevel);
        EXPECT_EQ(scene.card().activeSelf(), c.shown);
        // The event carries the level below the coin's, not the stored one: a level 4 coin on a
        // stored 1 reports 3, while the store goes to 2.
        EXPECT_EQ(scene.CompletedLevels(), c.shown ? std::vector<std::int64_t>{c.coinLevel - 1} : std::vector<std::int64_t>{});
        // Cases without a card end here, so their remaining columns are not compared.
        if (!c.shown) continue;
        EXPECT_EQ(scene.SavedInt("KEY_INT_DiscoveryLevel"), c.levelAfter);
        EXPECT_EQ(scene.info->discoveryTitle->text, c.title);
        EXPECT_EQ(scene.info->discoveryInfo->text, c.value);
        EXPECT_EQ(scene.info->discoveryIcon->sprite, c.icon);
    }
}

// A card raises the stored level by one step. Starting from 1, the first level 3 coin makes it 2,
// the second makes it 3, and the third is no longer above it.
TEST(DiscoveryCard, ACoinTwoLevelsUpShowsTheCardAgainForItsNextCopy) {
    CardScene scene;
    scene.Discover(3);
    scene.Discover(3);
    EXPECT_EQ(scene.SavedInt("KEY_INT_DiscoveryLevel"), 3);
    EXPECT_EQ(scene.CompletedLevels(), (std::vector<std::int64_t>{2, 2}));
    scene.Discover(3);
    EXPECT_EQ(scene.CompletedLevels().size(), 2u) << "level 3 is discovered now";
}

// The checks fall at 0.95, 1.05, 1.3 and 1.55 seconds after the discovery: just before both
// appear, just after, when the button is full size but the card is not, and when both are.
TEST(DiscoveryCard, TheCardAndItsButtonAppearTogetherOneSecondAfterTheDiscovery) {
    CardScene scene;
    scene.info->ShowDiscoveryPopup(2);
    scene.headless.RunSeconds(0.95f);
    EXPECT_FALSE(scene.card().activeSelf());
    EXPECT_FALSE(scene.continueButton().activeSelf());
    scene.headless.RunSeconds(0.1f);
    EXPECT_TRUE(scene.card().activeSelf());
    EXPECT_TRUE(scene.continueButton().activeSelf());
    scene.headless.RunSeconds(0.25f);
    EXPECT_FLOAT_EQ(scene.continueButton().transform().localScale().x, 1.0f) << "the button has finished first";
    EXPECT_NE(scene.card().transform().localScale().x, 1.0f);
    scene.headless.RunSeconds(0.25f);
    EXPECT_FLOAT_EQ(scene.card().transform().localScale().x, 1.0f);
}

TEST(DiscoveryCard, ContinuingShrinksTheCardAndPaysTheFirstPrizeInTenSharesOfSix) {
    CardScene scene;
    scene.Discover(2);
    scene.PressContinue();
    // Half a second is long enough for the card to shrink and the images to set out, but too short
    // for one to land, so all ten are still counted.
    scene.headless.RunSeconds(0.5f);
    EXPECT_FALSE(scene.card().activeSelf());
    EXPECT_FALSE(scene.continueButton().activeSelf());
    EXPECT_EQ(scene.MoneyImagesFlying(), 10);

    std::vector<std::int32_t> payments;
    std::int32_t before = scene.money();
    for (int frame = 0; frame < 120; ++frame) {
        scene.headless.RunFrame();
        // Payments are found as differences between frames; two images landing in the same frame
        // would show up as one payment of 12.
        if (scene.money() != before) payments.push_back(scene.money() - before);
        before = scene.money();
    }
    EXPECT_EQ(scene.money(), 60);
    // The expected list takes its length from the payments themselves, so this checks the size of
    // each share; with the total of 60 it follows that there were ten.
    EXPECT_EQ(payments, std::vector<std::int32_t>(payments.size(), 6)) << "one image arrives at a time here";
    EXPECT_EQ(scene.MoneyImagesFlying(), 0);
}

TEST(DiscoveryCard, AMoneyImagePaysWhenItReachesTheMoneyCounter) {
    CardScene scene;
    // Calls the payment directly, without a card. A prize of 10 is split into shares of 1, so the
    // money reads 1 when the first image lands.
    scene.info->EarnPrize(10);
    const math::Vec2 target = RectPlacement::PivotOnScreen(*scene.moneyTarget);
    math::Vec2 last{0.0f};
    // The position is read before each frame, so when the loop ends on the first payment, last
    // holds where the image was one frame earlier.
    for (int frame = 0; frame < 120 && scene.money() == 0; ++frame) {
        Object* image = scene.headless.scene().Find("MoneyImage");
        last = RectPlacement::PivotOnScreen(*RectTransform::Of(*image));
        scene.headless.RunFrame();
    }
    EXPECT_EQ(scene.money(), 1);
    // The flight covers well over 600 pixels in 30 frames; the last frame
    // before the payment is within one frame's travel of the counter.
    EXPECT_LT(glm::distance(last, target), 40.0f);
}

TEST(DiscoveryCard, ASecondPressDuringTheShrinkIsIgnored) {
    CardScene scene;
    scene.Discover(2);
    scene.PressContinue();
    scene.PressContinue();  // the button is still there, shrinking
    scene.headless.RunSeconds(3.0f);
    // A second press that counted would pay the prize twice and give 120.
    EXPECT_EQ(scene.money(), 60);
}

TEST(DiscoveryCard, ADiscoveryDuringTheShrinkPaysTheEarlierPrizeAndItsOwnCardPaysAgain) {
    CardScene scene;
    scene.Discover(2);
    scene.PressContinue();
    // Comes while the level 2 card is still shrinking, so the old card's prize and the new card's
    // delay run at the same time.
    scene.info->ShowDiscoveryPopup(3);
    scene.headless.RunSeconds(2.5f);
    EXPECT_EQ(scene.money(), 60) << "the level-2 card's prize";
    EXPECT_TRUE(scene.card().activeSelf());
    EXPECT_EQ(scene.info->discoveryTitle->text, "Coin Level 3");

    scene.PressContinue();
    scene.headless.RunSeconds(2.5f);
    // The level 2 card paid 60 and this one pays 90, so the money ends at 150. A press still
    // blocked by the earlier one would leave it at 60.
    EXPECT_EQ(scene.money(), 60 + 90) << "the new card takes presses again";
}

// The hint's size swings from full to 0.85 in a quarter of a second and back in the next. It does
// so even while the hint is switched off, as the first checks show.
TEST(DiscoveryCard, TheHintPulsesAndIsSwitchedOnAndOff) {
    CardScene scene;
    Object& hint = *scene.info->tapToSpeedText;
    EXPECT_FALSE(hint.activeSelf()) << "creation leaves it as the scene set it";
    scene.headless.RunSeconds(0.25f);
    EXPECT_NEAR(hint.transform().localScale().x, 0.85f, 0.01f);
    scene.headless.RunSeconds(0.25f);
    EXPECT_GT(hint.transform().localScale().x, 0.97f) << "and back";

    scene.info->StartInfo();
    EXPECT_TRUE(hint.activeSelf());
    scene.info->StopInfo();
    EXPECT_FALSE(hint.activeSelf());
}

// In the real game scene, where the card lies over the shop and the settings button.
TEST(DiscoveryCard, WhileItShowsOnlyItsContinueButtonTakesATouch) {
    // No discovery level is stored, so it counts as 1 and a level 2 coin brings up the card. The
    // 500 coins make a purchase that slips through visible as a lower amount.
    ShopSession session(StoreWithInts({{"FirstTime", 1}, {"KEY_INT_CoinCount", 500}, {"IncomeUpgrade", 1},
                                       {"AddCoinLevel", 1}, {"MergeCoinsLevel", 1}}));
    Scene& scene = session.headless.scene();
    const SettingsUI& settings = *scene.Find("SettingsPanel")->GetComponent<SettingsUI>();
    // Presses at a place on the screen with a frame between press and release, so whatever lies on
    // top there takes the touch. Calling the button directly would pass through the card
    // unnoticed.
    auto press = [&session](const Object& object) {
        const math::Vec2 point = RectPlacement::PivotOnScreen(*RectTransform::Of(object));
        session.headless.PressPointer(point);
        session.headless.RunFrame();
        session.headless.ReleasePointer(point);
        session.headless.RunFrame();
    };
    InfoUI& info = *session.parts().infoUI;
    info.ShowDiscoveryPopup(2);
    session.headless.RunSeconds(1.6f);
    ASSERT_TRUE(info.discoveryTransform->activeSelf());

    session.Press(KeyForInt::AddCoinLevel);
    press(*scene.Find("SettingsButton"));
    EXPECT_EQ(session.money(), 500) << "the shop under the card is not pressed";
    EXPECT_FALSE(settings.isShown()) << "nor the settings button";

    press(*info.discoveryButton);
    // Pressed right after Continue, so this also guards the time of the shrink, when the backdrop
    // has to keep taking touches.
    session.Press(KeyForInt::AddCoinLevel);
    EXPECT_EQ(session.money(), 500) << "still covered while the card shrinks away";
    session.headless.RunSeconds(2.5f);
    EXPECT_FALSE(info.discoveryBackdrop->object().activeSelf()) << "gone with the card";
    EXPECT_EQ(session.money(), 560) << "Continue paid the prize";

    session.Press(KeyForInt::AddCoinLevel);
    // Tests for less than 560 and not for an exact amount, so the test does not depend on the
    // upgrade's price.
    EXPECT_LT(session.money(), 560) << "the shop answers again";
}

TEST(DiscoveryCard, ThePrizeTextCountsUpAsTheMoneyImagesLandAndThenGoes) {
    CardScene scene;
    scene.Discover(2);
    scene.PressContinue();
    scene.headless.RunSeconds(0.5f);
    Label& prize = *scene.info->prizeText;
    EXPECT_FALSE(prize.object().activeSelf()) << "nothing has landed yet";
    std::vector<std::string> shown;
    for (int frame = 0; frame < 120; ++frame) {
        scene.headless.RunFrame();
        // A text is noted when it differs from the last one noted, so the frames between two
        // landings add nothing and the list holds one entry per step.
        if (prize.object().activeSelf() && (shown.empty() || shown.back() != prize.text)) shown.push_back(prize.text);
    }
    const std::vector<std::string> counted{"+6", "+12", "+18", "+24", "+30", "+36", "+42", "+48", "+54", "+60"};
    EXPECT_EQ(shown, counted);
    EXPECT_EQ(scene.money(), 60);
    // The text stays for a while after the last image has landed, so it is given time before it
    // must be gone.
    scene.headless.RunSeconds(1.5f);
    EXPECT_FALSE(prize.object().activeSelf());
}
