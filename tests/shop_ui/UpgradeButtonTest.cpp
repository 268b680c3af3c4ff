/*
 * Checks what a shop upgrade button shows, when it can be pressed and what a press costs, by
 * running a ShopScene or ShopSession without a display. A ShopScene test fills the store and the
 * upgrade records first and then calls Build, which makes the buttons draw from them. Texts can be
 * read straight after Build or a redraw, but availability comes from a poll, so frames have to run
 * between a change and the check or press that depends on it. Money and discounts live in the
 * store, and a snapshot handed to two scenes in turn stands for a restart.
 */
#include <climits>
#include <cstdint>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "tests/shop_ui/ShopScene.h"
#include "tests/shop_ui/ShopSession.h"

namespace {

// Both halves count: a button whose overlay is hidden but which is not interactable is
// unavailable, and so is the reverse.
bool IsAvailable(const UpgradeButton& button) {
    return !button.overlay->activeSelf() && button.button->interactable;
}

// Returns a shared pointer so that a test can keep the storage and build a second scene on it
// after the first is gone.
std::shared_ptr<StoreSnapshot> StoreWith(std::initializer_list<std::pair<const char*, std::int32_t>> values) {
    auto storage = std::make_shared<StoreSnapshot>();
    for (const auto& [key, value] : values) storage->emplace(key, value);
    return storage;
}

// Long enough for a few physics steps, whose poll sets the availability.
void RunSteps(ShopScene& scene) { scene.headless.RunFrames(3); }

}  // namespace

TEST(UpgradeButton, ShowsNamePriceLevelAndWhetherTheMoneyCoversIt) {
    struct Case {
        const char* name;
        std::int32_t money;
        std::int32_t storedLevel;
        std::int32_t maxLevel;
        std::int32_t cost;
        const char* costText;
        const char* levelText;
        bool available;
    };
    // A price here is the cost plus 10 for each level: 50 at level 3 gives 50 + 3 * 10 = 80, and 1
    // at level 1000 gives 10001, shown as 10.0K. The money in the two maximum rows would cover the
    // price, so it is the level that makes those buttons unavailable.
    const Case cases[] = {
        {"affordable", 100, 0, -1, 50, "50", "Level 0", true},
        {"exactly the price", 50, 0, -1, 50, "50", "Level 0", true},
        {"one short", 49, 0, -1, 50, "50", "Level 0", false},
        {"the stored level raises the price", 100, 3, -1, 50, "80", "Level 3", true},
        {"a price above 1000 in the short form", 5000, 0, -1, 1500, "1.5K", "Level 0", true},
        {"maximum level 0 is reached from the start", 1000, 0, 0, 50, "Max", "Max Level", false},
        {"at the maximum level", 1000, 4, 4, 50, "Max", "Max Level", false},
        {"a negative maximum is never reached", 20000, 1000, -1, 1, "10.0K", "Level 1000", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShopScene scene(StoreWith({{"KEY_INT_CoinCount", c.money}, {"KEY_INT_IncomeUpgrade", c.storedLevel}}));
        scene.income.maxLevel = c.maxLevel;
        scene.income.cost = c.cost;
        scene.Build();
        RunSteps(scene);
        const UpgradeButton& button = *scene.incomeButton;
        EXPECT_EQ(button.nameText->text, "Income");
        EXPECT_EQ(button.upgradeIcon->sprite, "icon-Income");
        EXPECT_EQ(button.costText->text, c.costText);
        EXPECT_EQ(button.levelText->text, c.levelText);
        EXPECT_EQ(IsAvailable(button), c.available);
    }
}

TEST(UpgradeButton, APressBuysTheUpgradeAndShowsTheNextPrice) {
    ShopSession session(StoreWithInts(
        {{"FirstTime", 1}, {"IncomeUpgrade", 1}, {"AddCoinLevel", 1}, {"KEY_INT_CoinCount", 1000}}));
    const UpgradeData& income = session.data.Upgrade(KeyForInt::IncomeUpgrade);
    // Taken before the press, because the record is held by reference and gives the price of the
    // next level once the upgrade is bought.
    const std::int32_t firstPrice = income.GetPrice();
    session.Press(KeyForInt::IncomeUpgrade);
    EXPECT_EQ(session.money(), 1000 - firstPrice);
    EXPECT_EQ(session.SavedInt("KEY_INT_IncomeUpgrade"), 1);
    UpgradeButton& button = session.button(KeyForInt::IncomeUpgrade);
    EXPECT_EQ(button.levelText->text, "Level 1");
    EXPECT_EQ(button.costText->text, std::to_string(income.GetPrice()));

    // Leaves exactly one coin less than the price: with 950 coins and a price of 60 it spends 950
    // - 60 + 1 = 891 and leaves 59.
    session.director().coinCountManager->SpendCoins(session.money() - income.GetPrice() + 1);
    session.headless.RunSeconds(0.1f);
    EXPECT_FALSE(session.IsUsable(KeyForInt::IncomeUpgrade)) << "one short of the price";
    session.Press(KeyForInt::IncomeUpgrade);
    EXPECT_EQ(session.SavedInt("KEY_INT_IncomeUpgrade"), 1) << "a disabled button is not clicked";
}

// A step takes 5 off, but the discount stops at the cost less 1: 12 allows 11, so the third step
// adds 1 instead of 5 and the fourth changes nothing.
TEST(UpgradeButton, ThreeDiscountStepsBringThePriceDownToOneAndNoFurther) {
    ShopScene scene;
    scene.addCoin.cost = 12;
    scene.addCoin.costIncrease = 3;
    scene.Build();
    struct Step {
        std::int32_t discount;
        const char* price;
    };
    const Step steps[] = {{5, "7"}, {10, "2"}, {11, "1"}, {11, "1"}};
    for (const Step& step : steps) {
        scene.addCoinButton->IncreaseCostDecrease();
        EXPECT_EQ(scene.addCoinButton->costText->text, step.price);
        EXPECT_EQ(scene.addCoin.costDecrease, step.discount) << "mirrored into the shared record";
        EXPECT_EQ(scene.headless.engine().store().GetInt("CostDecreaseAddCoinLevel"), step.discount);
    }

    // The level goes up to 1 and the full price to 12 + 3 = 15. The discount stays at the 11 it
    // had reached, so the price is above 1 again.
    scene.director->upgradeManager->BoughtUpgrade(KeyForInt::AddCoinLevel, true);  // a coin lands
    scene.addCoinButton->UpdateButton();
    EXPECT_EQ(scene.addCoinButton->costText->text, "4") << "15 at level 1, less the discount of 11";
}

TEST(UpgradeButton, TheDiscountSurvivesARestart) {
    auto storage = StoreWith({{"KEY_INT_CoinCount", 100}});
    {
        // The inner block destroys this scene before the second one opens the same storage. The
        // cost is set again there because the upgrade record belongs to the scene and is not
        // stored.
        ShopScene first(storage);
        first.addCoin.cost = 12;
        first.Build();
        first.addCoinButton->IncreaseCostDecrease();
        first.headless.engine().store().Save();
    }
    ShopScene second(storage);
    second.addCoin.cost = 12;
    second.Build();
    EXPECT_EQ(second.addCoinButton->costText->text, "7");
    EXPECT_EQ(second.addCoin.costDecrease, 5);
}

TEST(UpgradeButton, AStoredDiscountOutsideItsRangeNeitherRaisesThePriceNorMakesItFree) {
    struct Case {
        std::int32_t stored;
        const char* priceAtStart;
        const char* priceAfterAStep;
    };
    // A negative discount counts as 0, so -40 starts at 12 and one step gives 7. Values above 11
    // count as 11. INT_MAX is there because adding a step of 5 to it unclamped would overflow.
    const Case cases[] = {{-40, "12", "7"}, {1000000, "1", "1"}, {INT_MAX, "1", "1"}, {11, "1", "1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        ShopScene scene(StoreWith({{"CostDecreaseAddCoinLevel", c.stored}, {"KEY_INT_CoinCount", 1000}}));
        scene.addCoin.cost = 12;
        scene.Build();
        EXPECT_EQ(scene.addCoinButton->costText->text, c.priceAtStart);
        scene.addCoinButton->IncreaseCostDecrease();
        EXPECT_EQ(scene.addCoinButton->costText->text, c.priceAfterAStep);
        RunSteps(scene);
        // The press needs the steps run before it, since a button the poll has not enabled yet
        // would ignore it and the money would stay at 1000.
        scene.Press(*scene.addCoinButton);
        EXPECT_EQ(scene.money(), 1000 - std::stoi(c.priceAfterAStep)) << "a purchase is never free";
    }
}

TEST(UpgradeButton, TheMaximumStateIgnoresMoneyAndPressesUntilTheBoardResetsIt) {
    ShopScene scene(StoreWith({{"KEY_INT_CoinCount", 5000}}));
    scene.merge.cost = 1500;
    scene.Build();
    UpgradeButton& button = *scene.mergeButton;
    // 5000 coins cover the price of 1500, so the maximum state alone must keep the button
    // unavailable, even after polls that see enough money.
    button.SetOrResetMax(true);
    RunSteps(scene);
    EXPECT_EQ(button.costText->text, "Max");
    EXPECT_EQ(button.levelText->text, "Max Level");
    EXPECT_FALSE(IsAvailable(button));
    scene.Press(button);
    EXPECT_EQ(scene.money(), 5000);

    button.SetOrResetMax(false);
    EXPECT_EQ(button.costText->text, "1500") << "a plain integer until the next redraw";
    EXPECT_EQ(button.levelText->text, "Level 0");
    EXPECT_FALSE(IsAvailable(button)) << "not yet: the next poll enables it";
    RunSteps(scene);
    EXPECT_TRUE(IsAvailable(button));
    // The redraw brings back the short form; SetOrResetMax wrote the price as a plain integer.
    button.UpdateButton();
    EXPECT_EQ(button.costText->text, "1.5K");
}

TEST(UpgradeButton, ARedrawInTheBoardsMaximumStateKeepsShowingMax) {
    ShopScene scene(StoreWith({{"KEY_INT_CoinCount", 5000}}));
    scene.Build();
    scene.mergeButton->SetOrResetMax(true);
    // UpdateButton normally rewrites the price and the level, so it must respect the state set by
    // SetOrResetMax, which the upgrade's own level knows nothing of.
    scene.mergeButton->UpdateButton();
    EXPECT_EQ(scene.mergeButton->costText->text, "Max");
    EXPECT_EQ(scene.mergeButton->levelText->text, "Max Level");
}

TEST(UpgradeButton, ATutorialLockHoldsAnAffordableButtonUntilReleased) {
    ShopScene scene(StoreWith({{"KEY_INT_CoinCount", 5000}}));
    scene.Build();
    UpgradeButton& button = *scene.addCoinButton;
    button.SetButtonStateForTutorial(false);
    RunSteps(scene);
    EXPECT_FALSE(IsAvailable(button));
    scene.Press(button);
    EXPECT_EQ(scene.money(), 5000);

    // Releasing the lock does not enable the button by itself; it lets the poll decide by the
    // money again.
    button.SetButtonStateForTutorial(true);
    EXPECT_FALSE(IsAvailable(button)) << "the next poll enables it";
    RunSteps(scene);
    EXPECT_TRUE(IsAvailable(button));
}
