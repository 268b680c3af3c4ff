/*
 * Drives the level-end screens, the target chest and the claim multiplier on the headless engine,
 * and checks the chest arithmetic and the settings loader without a session. A session test starts
 * the game, finds components by object name, calls or taps them, lets simulated time pass, then
 * reads alphas, active flags, fills or money. Payouts arrive over several frames, so the tests
 * that count coins read the wallet first, wait until no MoneyImage is left and compare the
 * difference. Order matters around the arrow: StartRotatingArrow resets its angle and allows a new
 * claim, so a test that picks an angle sets it afterwards.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include <gtest/gtest.h>

#include "core/CoinCountManager.h"
#include "level/LevelManager.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/PanelGroup.h"
#include "platform/ui/RectTransform.h"
#include "shop_ui/EndUI.h"
#include "shop_ui/FailUI.h"
#include "shop_ui/MultiplierUI.h"
#include "shop_ui/RectPlacement.h"
#include "shop_ui/TargetChestUI.h"
#include "shop_ui/VictoryUI.h"
#include "tests/scenes/GameSession.h"

namespace {

// Goes through pointer input at the object's pivot instead of calling a handler, so the object
// must have a RectTransform and be reachable on the screen.
void TapOn(GameSession& session, const Object& object) {
    session.headless.Tap(RectPlacement::PivotOnScreen(*RectTransform::Of(object)));
}

std::int32_t Money(GameSession& session) { return session.director().coinCountManager->coinCount(); }

// Runs frames until no money image is left, and returns the largest rise of
// the money in one frame.
std::int32_t RunUntilEveryImageHasPaid(GameSession& session) {
    std::int32_t largestRise = 0;
    // The limit of 600 frames turns an image that never leaves into a failed expectation instead
    // of an endless loop. With no image at the start the body never runs and the result is 0.
    for (int frame = 0; frame < 600 && session.headless.scene().Find("MoneyImage") != nullptr; ++frame) {
        // Sampled around a single frame, so two images that pay together show as a rise of 2.
        const std::int32_t before = Money(session);
        session.headless.RunFrame();
        largestRise = std::max(largestRise, Money(session) - before);
    }
    EXPECT_EQ(session.headless.scene().Find("MoneyImage"), nullptr);
    return largestRise;
}

}  // namespace

TEST(VictoryUI, TheChestShareCountsARunFromLevelTwoAndOpensBelowATenth) {
    struct Case {
        std::int32_t n;
        std::int32_t level;
        float share;
    };
    // The values fit 1 - (1/n) x ((L - 2) % n + 1): for n 5 and level 3 that is 1 - 0.2 x 2 = 0.6.
    // The lowest int leaves -3 when divided by 5, and two less is a multiple of 5, so its share
    // equals that of level 2.
    const Case cases[] = {
        {5, 1, 1.0f},  {5, 2, 0.8f},  {5, 3, 0.6f},  {5, 5, 0.2f},  {5, 6, 0.0f},  {5, 7, 0.8f},
        {5, 11, 0.0f}, {1, 2, 0.0f},  {1, 9, 0.0f},  {3, 4, 0.0f},  {9, 10, 0.0f}, {10, 2, 0.9f},
        {10, 10, 0.09999996f},  // 1 - 0.1f x 9: already below a tenth, so the chest opens a level early
        {10, 11, 0.0f}, {20, 19, 1.0f - 0.05f * 18.0f}, {20, 21, 0.0f},
        {5, -2147483647 - 1, 0.8f}, {5, -1, 1.0f + 0.2f * 2.0f},  // the remainder keeps the sign of L - 2, without overflow
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(VictoryUI::ChestShare(c.level, c.n), c.share) << "n " << c.n << " level " << c.level;
    // Levels whose share opens the chest: one per run up to n = 9, two for 10, three for 20.
    for (std::int32_t n : {5, 9, 10, 20}) {
        int opening = 0;
        // Walks one whole run, adding 1 for each level below a tenth. For n 20 the steps 19 and 20
        // give 0.05 and 0, and step 18, a tenth on paper, also counts through float rounding,
        // which makes three.
        for (std::int32_t level = 2; level < 2 + n; ++level) opening += VictoryUI::ChestShare(level, n) < 0.1f;
        EXPECT_EQ(opening, n < 10 ? 1 : n / 10 + 1) << n;
    }
}

TEST(TargetChestUI, ATenthStaysClosedAndAFullShareIsSetAtOnce) {
    GameSession session;
    session.Start();
    TargetChestUI& chest = session.Find<TargetChestUI>("TargetChest");
    chest.SetImagePercentage(1.0f);
    session.headless.RunFrame();
    EXPECT_EQ(chest.grayChest->fillAmount(), 1.0f);
    // Pins the boundary: a share of exactly 0.1f moves the fill but must not open the chest, even
    // after ample time.
    chest.SetImagePercentage(0.1f);
    session.headless.RunSeconds(3.0f);
    EXPECT_FLOAT_EQ(chest.grayChest->fillAmount(), 0.1f);
    EXPECT_TRUE(chest.coloredChest->activeSelf());
    EXPECT_FALSE(chest.openChest->activeSelf());
    EXPECT_EQ(session.headless.scene().Find("MoneyImage"), nullptr);
}

TEST(TargetChestUI, BelowATenthTheChestOpensAndTenImagesPayOneEach) {
    GameSession session;
    session.Start();
    TargetChestUI& chest = session.Find<TargetChestUI>("TargetChest");
    const std::int32_t before = Money(session);
    // The same value ChestShare gives for n 10 at level 10, so the share that rounding brings
    // below a tenth is tried on the chest itself.
    chest.SetImagePercentage(0.09999996f);
    session.headless.RunSeconds(0.9f);  // the fill has arrived, the wait has not ended
    EXPECT_FALSE(chest.openChest->activeSelf());
    session.headless.RunSeconds(0.9f);  // the punch has ended
    EXPECT_TRUE(chest.openChest->activeSelf());
    EXPECT_FALSE(chest.coloredChest->activeSelf());
    EXPECT_FALSE(chest.grayChest->object().activeSelf());
    // The fill is back at 1 although the gray chest is hidden, so the small share does not linger
    // in it.
    EXPECT_EQ(chest.grayChest->fillAmount(), 1.0f);
    // A claim while the chest's images fly: both sets pay, each image its own coin.
    MultiplierUI& multiplier = session.Find<MultiplierUI>("Multiplier");
    multiplier.StartRotatingArrow();
    // Set after the start, which would overwrite it, and with no frame before the claim, so the
    // arrow cannot swing away from the angle worth 11.
    multiplier.arrow->SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
    multiplier.ClickedClaimButton();
    RunUntilEveryImageHasPaid(session);
    EXPECT_EQ(Money(session) - before, 10 + 11);
}

TEST(TargetChestUI, ItsImagesArriveOneByOne) {
    GameSession session;
    session.Start();
    session.Find<TargetChestUI>("TargetChest").SetImagePercentage(0.0f);
    session.headless.RunSeconds(1.8f);
    // Ten images landing together would give 10, and no image at all would give 0, so 1 proves
    // both payment and spacing.
    EXPECT_EQ(RunUntilEveryImageHasPaid(session), 1);
}

TEST(MultiplierUI, TheClaimPaysByTheArrowsAngleOnBothSides) {
    struct Case {
        float degrees;
        int coins;
    };
    // One coin is lost for each 9 degrees begun from the middle: 0.5 already costs one and pays
    // 10, 45 is five steps and pays 6, 81.5 has begun the tenth and pays 1.
    const Case cases[] = {{0.0f, 11}, {9.0f, 10}, {45.0f, 6}, {81.0f, 2}, {81.5f, 1}, {90.0f, 1}, {0.5f, 10}};
    GameSession session;
    session.Start();
    MultiplierUI& multiplier = session.Find<MultiplierUI>("Multiplier");
    for (const Case& c : cases) {
        for (float side : {1.0f, -1.0f}) {
            const float degrees = side * c.degrees;
            SCOPED_TRACE(degrees);
            // CoinCount is given angles from 0 up, so -9 goes in as 351. For the left case of
            // zero, -0.0f is not below 0 and stays as it is.
            EXPECT_EQ(MultiplierUI::CoinCount(degrees < 0.0f ? degrees + 360.0f : degrees), c.coins);
            // Through the arrow, as a claim reads it back from its rotation.
            multiplier.StartRotatingArrow();
            multiplier.arrow->SetLocalEulerAngles({0.0f, 0.0f, degrees});
            const std::int32_t before = Money(session);
            multiplier.ClickedClaimButton();
            RunUntilEveryImageHasPaid(session);
            EXPECT_EQ(Money(session) - before, c.coins);
        }
    }
    // Counted in steps of 9 degrees this would have begun an eleventh and pay 0, so the payout has
    // a floor of 1.
    EXPECT_EQ(MultiplierUI::CoinCount(90.0001f), 1);  // a swing's end read back a hair past it
}

TEST(MultiplierUI, ASecondClaimPaysNothingUntilTheArrowSwingsAgainFromTheLeft) {
    GameSession session;
    session.Start();
    MultiplierUI& multiplier = session.Find<MultiplierUI>("Multiplier");
    multiplier.StartRotatingArrow();
    EXPECT_NEAR(multiplier.arrow->localEulerAngles().z, 90.0f, 1e-3f);
    session.headless.RunSeconds(1.0f);  // half a swing: near the middle
    const float z = multiplier.arrow->localEulerAngles().z;
    // Angles wrap at the middle, so a small tilt to one side reads just above 0 and to the other
    // just below 360; both must pass.
    EXPECT_TRUE(z < 20.0f || z > 340.0f) << z;
    session.headless.RunSeconds(1.0f);  // the right end
    EXPECT_NEAR(multiplier.arrow->localEulerAngles().z, 270.0f, 0.5f);
    session.headless.RunSeconds(1.0f);  // swinging back through the middle
    const std::int32_t before = Money(session);
    session.headless.RunSeconds(1.2f);  // the claim button has bounced in
    TapOn(session, multiplier.claimButton->object());
    TapOn(session, multiplier.claimButton->object());
    // The direct call bypasses the button, so the claim itself has to refuse a repeat, not just
    // its control.
    multiplier.ClickedClaimButton();
    RunUntilEveryImageHasPaid(session);
    const std::int32_t paid = Money(session) - before;
    // The arrow was still swinging when tapped, so its exact angle is unknown; one claim pays from
    // 1 to 11 at any angle.
    EXPECT_GE(paid, 1);
    EXPECT_LE(paid, 11);
    multiplier.StartRotatingArrow();
    EXPECT_NEAR(multiplier.arrow->localEulerAngles().z, 90.0f, 1e-3f);
    EXPECT_TRUE(multiplier.claimButton->interactable);
}

TEST(VictoryUI, TheContinueButtonComesTwoSecondsLaterOnAChestLevelAndRestarts) {
    // With a run of 5 levels, level 3 has a share of 0.6 and keeps the chest shut, while level 6
    // has 0 and opens it.
    for (std::int32_t level : {3, 6}) {
        SCOPED_TRACE(level);
        GameSession session;
        session.Start();
        session.parts().levelManager->levelNo = level;
        VictoryUI& victory = session.Find<VictoryUI>("VictoryScreen");
        session.engine().scheduler().StartRoutine(&victory, victory.ShowAfterSeconds(1.0f, 0.5f));
        session.headless.RunSeconds(0.9f);
        EXPECT_FALSE(victory.canvasGroup->object().activeSelf());
        session.headless.RunSeconds(1.0f);  // shown, its button faded in after 0.5 s
        EXPECT_EQ(victory.canvasGroup->alpha(), 1.0f);
        const bool chestLevel = level == 6;
        EXPECT_EQ(victory.tapToContinueButtonCanvasGroup->alpha(), chestLevel ? 0.0f : 1.0f);
        // Now 3.9 s after the start: the 1 s wait, the 0.5 s button delay and the chest's extra 2
        // s are all over.
        session.headless.RunSeconds(2.0f);
        EXPECT_EQ(victory.tapToContinueButtonCanvasGroup->alpha(), 1.0f);
        EXPECT_EQ(victory.targetChestUI->openChest->activeSelf(), chestLevel);
        TapOn(session, *session.headless.scene().Find("TapToContinueButton"));
        EXPECT_FALSE(victory.canvasGroup->object().activeSelf());
        // activeSelf reads an object's own flag, so the button must be switched off itself and not
        // just vanish with its screen.
        EXPECT_FALSE(victory.tapToContinueButtonCanvasGroup->object().activeSelf());
    }
}

TEST(LevelEndScreens, AllThreeStartHiddenAndTheirContinueButtonHidesThem) {
    GameSession session;
    session.Start();
    EXPECT_EQ(session.director().victoryUI, &session.Find<VictoryUI>("VictoryScreen"));
    EXPECT_EQ(session.director().failUI, &session.Find<FailUI>("FailScreen"));
    for (const char* name : {"VictoryScreen", "FailScreen", "EndScreen"}) {
        SCOPED_TRACE(name);
        LevelEndScreen& screen = session.Find<LevelEndScreen>(name);
        EXPECT_EQ(screen.canvasGroup->alpha(), 0.0f);
        EXPECT_FALSE(screen.tapToContinueButtonCanvasGroup->object().activeSelf());
        screen.Show(0.0f);
        session.headless.RunSeconds(0.6f);
        EXPECT_EQ(screen.tapToContinueButtonCanvasGroup->alpha(), 1.0f);
        screen.PressedTapToContinue();
        EXPECT_FALSE(screen.canvasGroup->object().activeSelf());
        EXPECT_FALSE(screen.tapToContinueButtonCanvasGroup->object().activeSelf());
    }
}

TEST(VictorySettings, TheLoaderRefusesARunOfFewerThanOneLevel) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("coinboard-victory-" + std::to_string(getpid()));
    // Clears a folder left under the same process id, since the plain recursive copy fails on
    // files that already exist.
    std::filesystem::remove_all(folder);
    std::filesystem::copy(ShippedDataFolder(), folder, std::filesystem::copy_options::recursive);
    // The temporary stream is destroyed at the end of this statement, so the file is written and
    // closed before Load reads it.
    std::ofstream(folder / "victory.json") << R"({"levelNumbersToTarget": 0})";
    GameData data;
    const std::optional<DataError> fault = data.Load(DataFolder(folder.string()));
    // Removed before the assertions, because a failed ASSERT leaves the test at once and would
    // leave the folder behind.
    std::filesystem::remove_all(folder);
    ASSERT_TRUE(fault.has_value());
    EXPECT_NE(fault->Text().find("victory.json"), std::string::npos) << fault->Text();
    EXPECT_NE(fault->Text().find("levelNumbersToTarget"), std::string::npos) << fault->Text();
}
