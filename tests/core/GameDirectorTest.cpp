/*
 * Tests the game director through whole sessions: the one-time grant of money, set-up and restart
 * of a level, the purchase of upgrades, and the count of missed coins. Values that should be found
 * at launch go into the store before the session starts. A purchase charges the wallet, saves what
 * was bought and raises the matching hook, and the tests look at the wallet, the saved values and
 * the hook. What is held in memory and what has been saved are checked separately, as only the
 * saved part is left after a kill.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <utility>

#include "core/CoinCountManager.h"
#include "core/ICoinCountListener.h"
#include "core/Persistence.h"
#include "core/UpgradeEvents.h"
#include "platform/ui/Label.h"
#include "platform/ui/PanelGroup.h"
#include "presentation/TimeScaleManager.h"
#include "tests/scenes/GameSession.h"

namespace {

constexpr std::int32_t kLargestLevel = std::numeric_limits<std::int32_t>::max();

CoinCountManager& Wallet(GameSession& session) { return session.Find<CoinCountManager>("CoinCountManager"); }

// Counts raises of one hook while it lives.
struct HookCount {
    // The callback keeps a pointer to this object, so it must stay where it was made. The count is
    // declared before the subscription, so it is set up first and is still there when the
    // subscription ends.
    explicit HookCount(Hook<>& hook) : subscription(hook.Subscribe([this] { ++raises; })) {}
    int raises = 0;
    HookSubscription subscription;
};

}  // namespace

TEST(FirstTimeMoney, IsGrantedOncePerInstallation) {
    // One store for two launches. The inner scope closes the first session before the second
    // opens, as a restart of the app would.
    auto storage = std::make_shared<StoreSnapshot>();
    {
        GameSession session(storage);
        session.Start();
        EXPECT_EQ(Wallet(session).coinCount(), 100);
        EXPECT_EQ(session.Find<Label>("CoinCountText").text, "100");
        session.director().RestartLevel();
        EXPECT_EQ(Wallet(session).coinCount(), 100) << "a restart grants nothing";
    }
    GameSession relaunched(storage);
    relaunched.Start();
    EXPECT_EQ(Wallet(relaunched).coinCount(), 100) << "a later launch grants nothing";
}

TEST(FirstTimeMoney, IsSavedTogetherWithItsFlagSoACrashCannotGrantItTwice) {
    GameSession session;
    session.Start();
    // What survives a kill right after the grant's save.
    EXPECT_EQ(session.SavedInt("KEY_INT_CoinCount"), 100);
    EXPECT_EQ(session.SavedInt("FirstTime"), 1);
}

TEST(GameDirector, ASecondDirectorRemovesItselfAndTheFirstStaysTheInstance) {
    GameSession session;
    session.Start();
    GameDirector& first = session.director();
    Object& second = session.headless.scene().Create("SecondDirector");
    second.AddComponent<GameDirector>();
    // The extra director marks its object as destroyed as soon as it is added, without a frame in
    // between, and leaves the instance pointing to the first.
    EXPECT_TRUE(second.IsDestroyed());
    EXPECT_EQ(GameDirector::instance(), &first);
}

TEST(GameDirector, TheInstanceReadsEmptyOnceItsObjectIsDestroyed) {
    GameSession session;
    session.Start();
    session.headless.scene().Destroy(session.director().object());
    // The instance must be cleared along with the object, or callers would be left with a pointer
    // to a destroyed director.
    EXPECT_EQ(GameDirector::instance(), nullptr);
}

TEST(GameDirector, SetUpShowsTheLevelAndFadesInTheStartScreen) {
    GameSession session;
    session.store().SetInt("KEY_INT_HighestLevelReached", 6);
    session.Start();
    EXPECT_EQ(session.Find<Label>("LevelText").text, "Level 6");
    session.headless.RunSeconds(0.15f);
    const PanelGroup& start = session.Find<PanelGroup>("StartScreen");
    EXPECT_TRUE(start.object().activeSelf());
    EXPECT_FLOAT_EQ(start.alpha(), 1.0f);
    EXPECT_TRUE(start.interactable);
}

TEST(GameDirector, TheOverridesStartScreenSkipShowsNoStartScreenAtSetUpOrRestart) {
    GameSession session;
    session.data.overrideSwitch.isInOverrideMode = true;
    session.data.overrideProfiles.profiles.at("Default").skipStartUI = true;
    session.Start();
    session.director().RestartLevel();
    session.headless.RunSeconds(0.5f);
    // The wait gives a fade time to show itself, if either the set-up or the restart had started
    // one.
    EXPECT_FLOAT_EQ(session.Find<PanelGroup>("StartScreen").alpha(), 0.0f);
}

TEST(GameDirector, ARestartStopsTheClockDuringSetUpThenRestoresTheDefault) {
    GameSession session;
    session.data.overrideSwitch.isInOverrideMode = true;
    session.data.overrideProfiles.profiles.at("Default").overrideTimeScale = true;
    session.data.overrideProfiles.profiles.at("Default").timeScale = 2.0f;
    session.Start();
    TimeScaleManager& clock = session.Find<TimeScaleManager>("TimeScaleManager");
    // A value that is neither the 0 of the set-up nor the default of 2, so both changes made by
    // the restart can be seen.
    clock.SetTimeScale(0.25f);
    // No real time scale, so the check for 0 also fails if no report comes during the restart.
    float scaleDuringSetUp = -1.0f;
    // The level-start report comes in the middle of the set-up.
    struct DuringSetUp : PublisherEventLog {
        float* seen;
        void Record(const PublisherEvent&) override { *seen = TimeScaleManager::instance()->timeScale(); }
    } probe;
    probe.seen = &scaleDuringSetUp;
    session.engine().publisherSdk().AttachEventLog(probe);  // in place of the recorder

    session.director().RestartLevel();

    EXPECT_FLOAT_EQ(scaleDuringSetUp, 0.0f);
    EXPECT_FLOAT_EQ(clock.timeScale(), 2.0f);
    // The probe is destroyed before the session, which would otherwise keep a reference to it.
    session.engine().publisherSdk().DetachEventLog(probe);
}

TEST(GameDirector, ARestartKeepsTheMoneyAndTheLevelAndReportsTheSameLevelAgain) {
    GameSession session;
    session.store().SetInt("KEY_INT_HighestLevelReached", 3);
    session.Start();
    Wallet(session).EarnCoins(250);
    session.director().RestartLevel();
    // The first-time grant of 100 plus the 250 earned. A second grant on restart would show as
    // 450.
    EXPECT_EQ(Wallet(session).coinCount(), 350);
    const auto& events = session.headless.publisherRecorder().events();
    ASSERT_EQ(events.size(), 2u);
    for (const PublisherEvent& event : events) {
        EXPECT_EQ(event.kind, PublisherEventKind::LevelStarted);
        EXPECT_EQ(event.levelNo, 3);
    }
}

TEST(ClickedUpgradeButton, BuysWhatTheStoredMoneyCoversAndRaisesTheUpgrade) {
    struct Case {
        KeyForInt key;
        // At 0 the money is exactly the price and the purchase goes through; at -1 it is one
        // short, and money, level and hook must stay as they were.
        std::int32_t overPrice;  // the money set before the press, less the price
        bool bought;
        std::int32_t levelAfter;  // from stored level 2
        Hook<>& hook;
    };
    const Case cases[] = {
        {KeyForInt::IncomeUpgrade, 0, true, 3, UpgradeEvents::UpgradedIncome},  // exactly the price
        {KeyForInt::IncomeUpgrade, -1, false, 2, UpgradeEvents::UpgradedIncome},
        {KeyForInt::MergeCoinsLevel, 500, true, 3, UpgradeEvents::MergeCoinsLevel},
        {KeyForInt::SpeedUpgrade, 500, true, 3, UpgradeEvents::UpgradedSpeed},
        {KeyForInt::ShieldUpgrade, 500, true, 3, UpgradeEvents::UpgradedShield},
        {KeyForInt::AddCoinLevel, 500, true, 2, UpgradeEvents::AddCoinLevel},  // rises when the coin lands
    };
    for (const Case& c : cases) {
        GameSession session;
        // Marks the first-time grant as already given, so the money comes from the test alone.
        session.store().SetInt("FirstTime", 1);
        session.store().SetInt("KEY_INT_" + std::string(NameOf(c.key)), 2);
        session.Start();
        const UpgradeData& upgrade = session.data.Upgrade(c.key);
        // Read before the press, because a purchase can raise the stored level and the price with
        // it.
        const std::int32_t price = upgrade.GetPrice();
        const std::int32_t money = price + c.overPrice;
        Wallet(session).SetCoinCount(money);
        HookCount raised(c.hook);

        session.director().ClickedUpgradeButton(upgrade);

        const char* name = NameOf(c.key).data();
        EXPECT_EQ(Wallet(session).coinCount(), c.bought ? money - price : money) << name;
        // An added coin counts only once it has landed, so its level stays at 2 here although the
        // money is gone and the hook was raised.
        EXPECT_EQ(Persistence::GetInt(c.key), c.levelAfter) << name;
        EXPECT_EQ(raised.raises, c.bought ? 1 : 0) << name;
    }
}

namespace {

// What a kill would leave at the moment the wallet announces the charge:
// the saved money, and the saved value of what the purchase buys.
struct SavedAtTheCharge final : ICoinCountListener {
    SavedAtTheCharge(GameSession& session, std::string goodsKey) : session(session), goodsKey(std::move(goodsKey)) {}
    // Runs in the middle of the purchase, when the wallet announces its new count, and notes what
    // the store holds at that very moment.
    void CoinCountUpdated(std::int32_t) override {
        money = session.SavedInt("KEY_INT_CoinCount");
        goods = session.SavedInt(goodsKey);
    }
    GameSession& session;
    std::string goodsKey;
    // If the wallet announces nothing, money stays -1 and reads as charged while goods stays -1 as
    // well, so the comparison in the test fails.
    std::int32_t money = -1;
    std::int32_t goods = -1;
};

}  // namespace

TEST(ClickedUpgradeButton, TheChargeIsNeverSavedWithoutWhatItBought) {
    struct Case {
        KeyForInt upgrade;
        const char* goodsKey;  // raised by one in the same save as the charge
    };
    const Case cases[] = {
        {KeyForInt::AddCoinLevel, "KEY_INT_PendingPaidCoins"},
        {KeyForInt::IncomeUpgrade, "KEY_INT_IncomeUpgrade"},
        {KeyForInt::MergeCoinsLevel, "KEY_INT_MergeCoinsLevel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.goodsKey);
        GameSession session;
        session.Start();
        // Done before the listener is added, so the listener hears of the charge and not of this
        // change.
        Wallet(session).SetCoinCount(5000);
        const std::int32_t goodsBefore = session.SavedInt(c.goodsKey);
        SavedAtTheCharge seen(session, c.goodsKey);
        Wallet(session).AddListener(seen);
        session.director().ClickedUpgradeButton(session.data.Upgrade(c.upgrade));
        // The listener is a local object, so it has to leave the wallet's list before it goes out
        // of scope.
        Wallet(session).RemoveListener(seen);

        // Two states are allowed at the announcement: neither the charge nor the goods saved yet,
        // or both. A charge saved on its own would cost the player money for nothing after a kill.
        const bool charged = seen.money < 5000;
        EXPECT_EQ(seen.goods, charged ? goodsBefore + 1 : goodsBefore) << "saved money " << seen.money;
        EXPECT_LT(session.SavedInt("KEY_INT_CoinCount"), 5000);
        EXPECT_EQ(session.SavedInt(c.goodsKey), goodsBefore + 1);
    }
}

TEST(ClickedUpgradeButton, TwoCoinsBoughtBeforeOneLandsCostTheSameAndRaiseTheHookTwice) {
    GameSession session;
    session.Start();
    const UpgradeData& coin = session.data.Upgrade(KeyForInt::AddCoinLevel);
    const std::int32_t price = coin.GetPrice();
    HookCount raised(UpgradeEvents::AddCoinLevel);
    session.director().ClickedUpgradeButton(coin);
    session.director().ClickedUpgradeButton(coin);
    EXPECT_EQ(raised.raises, 2);
    // The price depends on the stored level, which an added coin raises only on landing. No frame
    // runs between the two presses, so both cost the same.
    EXPECT_EQ(coin.GetPrice(), price);
    EXPECT_EQ(Wallet(session).coinCount(), 100 - 2 * price);
}

TEST(ClickedUpgradeButton, NoStoredLevelOrDiscountMakesAPurchasePayThePlayer) {
    struct Case {
        std::int32_t storedLevel;
        std::int32_t discount;
        const char* what;
    };
    // Extremes of level and discount, where the price could drop below zero or go past the range
    // of 32 bits. A negative price would add to the wallet when it is charged.
    const Case cases[] = {
        {-5, 0, "a negative stored level"},
        {kLargestLevel, 0, "the largest stored level"},
        {0, 1'000'000, "a discount far above the price"},
        {kLargestLevel, kLargestLevel, "both at the top"},
    };
    for (const Case& c : cases) {
        GameSession session;
        session.store().SetInt("KEY_INT_IncomeUpgrade", c.storedLevel);
        session.Start();
        UpgradeData& income = session.data.Upgrade(KeyForInt::IncomeUpgrade);
        income.costDecrease = c.discount;
        const std::int32_t before = Wallet(session).coinCount();
        session.director().ClickedUpgradeButton(income);
        // The purchase may succeed or be refused; what matters is that the money does not grow.
        EXPECT_LE(Wallet(session).coinCount(), before) << c.what;
        // Going one above the largest level must not wrap round to a negative one, and a stored -5
        // has to be lifted to at least 0.
        EXPECT_GE(Persistence::GetInt(KeyForInt::IncomeUpgrade), 0) << c.what;
    }
}

TEST(CoinResult, EveryThirdMissInARowStartsTheCountAgainAndALandedCoinResetsIt) {
    GameSession session;
    session.Start();
    GameDirector& director = session.director();
    struct Step {
        bool isMissed;
        std::int32_t counterAfter;
    };
    // The third miss in a row sets the counter back to 0, not to 3. In the second row the landed
    // coin clears the two misses before it, so the third row needs three new ones, and the miss
    // after them counts as 1 again.
    const Step steps[] = {{true, 1}, {true, 2}, {true, 0},               // three in a row
                          {true, 1}, {true, 2}, {false, 0},              // a landed coin between
                          {true, 1}, {true, 2}, {true, 0}, {true, 1}};
    for (const Step& step : steps) {
        director.CoinResult(step.isMissed);
        EXPECT_EQ(director.missCounter(), step.counterAfter);
    }
}
