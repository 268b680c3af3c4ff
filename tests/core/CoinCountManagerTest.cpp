/*
 * Checks the wallet: the amount in memory, its saved copy and the announcements a change brings. A
 * game session supplies the wallet and the store, while a listener and an auditor record their
 * calls and test the state at that moment. An earning, a spend or a reset is applied and saved
 * before the listeners hear of it, and the auditor is told ahead of them; setting the amount
 * directly leaves the listeners out. Tests of the start fill the store and the override profile
 * first, because the wallet takes them up when the session starts.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include "core/CoinCountManager.h"
#include "core/Persistence.h"
#include "platform/ui/Label.h"
#include "tests/scenes/GameSession.h"

namespace {

constexpr std::int32_t kLargest = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kSmallest = std::numeric_limits<std::int32_t>::min();

// Notes each announcement, and what the wallet and the saved store held when it came.
struct Listener : ICoinCountListener {
    // Both pointers must be set before the listener is registered, as the callback uses them
    // without a check.
    CoinCountManager* wallet = nullptr;
    GameSession* session = nullptr;
    std::vector<std::int32_t> heard;
    // Runs last in the callback, when the amount is already in heard, so it can tell which
    // announcement this is and add listeners from inside it.
    std::function<void()> onHeard;
    void CoinCountUpdated(std::int32_t updatedCoinCount) override {
        heard.push_back(updatedCoinCount);
        EXPECT_EQ(wallet->coinCount(), updatedCoinCount) << "updated before it is announced";
        EXPECT_EQ(session->SavedInt("KEY_INT_CoinCount"), updatedCoinCount) << "saved before it is announced";
        if (onHeard) onHeard();
    }
};

struct WalletFixture : ::testing::Test {
    void SetUp() override {
        session.store().SetInt("FirstTime", 1);  // no first-time grant in the way
        session.Start();
        // Looked up after Start and not registered here, so a test decides when and how often the
        // listener is added.
        listener.wallet = &wallet();
        listener.session = &session;
    }
    CoinCountManager& wallet() { return session.Find<CoinCountManager>("CoinCountManager"); }

    GameSession session;
    Listener listener;
};

}  // namespace

TEST_F(WalletFixture, EachChangeUpdatesThenSavesThenAnnounces) {
    wallet().AddListener(listener);
    wallet().EarnCoins(40);
    wallet().SpendCoins(15);
    wallet().CollectCoin();
    wallet().EarnCoins(0);  // still saved and announced
    wallet().ResetCoinCount();
    // 0 + 40, 40 - 15, 25 + 1, no change, then the reset.
    EXPECT_EQ(listener.heard, (std::vector<std::int32_t>{40, 25, 26, 26, 0}));
}

TEST_F(WalletFixture, EarningsAndSpendsStopAtTheEndsOfTheRangeInsteadOfWrapping) {
    struct Case {
        std::int32_t start;
        std::function<void(CoinCountManager&)> change;
        std::int32_t expected;
        const char* what;
    };
    // Results beyond 32 bits stop at the nearer end. Spending kSmallest from 10 means 10 +
    // 2147483648, which is past the top; kSmallest cannot even be negated in 32 bits, so the sum
    // needs a wider type. Zero is no limit here, as the spend that ends at -20 shows.
    const Case cases[] = {
        {kLargest - 10, [](CoinCountManager& w) { w.EarnCoins(100); }, kLargest, "earn past the top"},
        {kLargest, [](CoinCountManager& w) { w.CollectCoin(); }, kLargest, "collect at the top"},
        {kLargest - 1, [](CoinCountManager& w) { w.CollectCoin(); }, kLargest, "collect to the top"},
        {10, [](CoinCountManager& w) { w.SpendCoins(30); }, -20, "a spend may go below zero"},
        {kSmallest + 5, [](CoinCountManager& w) { w.SpendCoins(10); }, kSmallest, "spend past the bottom"},
        {10, [](CoinCountManager& w) { w.SpendCoins(kSmallest); }, kLargest, "a negative spend past the top"},
    };
    for (const Case& c : cases) {
        // Sets the amount and its saved copy together, so a case does not depend on the one before
        // it.
        wallet().SetCoinCount(c.start);
        c.change(wallet());
        EXPECT_EQ(wallet().coinCount(), c.expected) << c.what;
        EXPECT_EQ(Persistence::GetInt(KeyForInt::CoinCount), c.expected) << c.what;
    }
}

TEST_F(WalletFixture, SettingTheCountSavesWithoutAnnouncing) {
    // Registered first, so that an empty list shows silence and not a missing listener.
    wallet().AddListener(listener);
    wallet().SetCoinCount(70);
    EXPECT_TRUE(listener.heard.empty());
    EXPECT_EQ(session.SavedInt("KEY_INT_CoinCount"), 70);
}

TEST_F(WalletFixture, CanAffordComparesTheStoredAmountInclusively) {
    wallet().SetCoinCount(50);
    EXPECT_TRUE(wallet().CanAfford(50));
    EXPECT_FALSE(wallet().CanAfford(51));
    // The wallet still holds 50 in memory while the store now says 10, so the answer shows which
    // of the two is asked.
    Persistence::SetInt(KeyForInt::CoinCount, 10);  // written past the wallet
    EXPECT_FALSE(wallet().CanAfford(50));
}

TEST_F(WalletFixture, AListenerRegisteredTwiceHearsTwiceAndRemovalTakesOneRegistration) {
    wallet().AddListener(listener);
    wallet().AddListener(listener);
    wallet().EarnCoins(1);
    EXPECT_EQ(listener.heard.size(), 2u);
    // Takes off one of the two registrations. The next earning is then heard once, and the total
    // goes from 2 to 3.
    wallet().RemoveListener(listener);
    wallet().EarnCoins(1);
    EXPECT_EQ(listener.heard.size(), 3u);
}

TEST_F(WalletFixture, TheAnnouncementWalksTheLiveList) {
    Listener late;
    late.wallet = &wallet();
    late.session = &session;
    listener.onHeard = [&] {
        // The callback notes the amount before it calls this, so a size of 1 means the first
        // announcement. Without the condition, late could be added again by a later one.
        if (late.heard.empty() && listener.heard.size() == 1) wallet().AddListener(late);
    };
    wallet().AddListener(listener);
    // late joins while the wallet is going through its listeners and hears the same amount, so the
    // walk must cope with a list that grows under it.
    wallet().EarnCoins(3);
    EXPECT_EQ(late.heard, std::vector<std::int32_t>{3}) << "added during the walk, reached by it";
}

TEST_F(WalletFixture, AResetShowsZeroOnTheMoneyCounter) {
    // Puts another text on the label first, so the final 0 has to come from the reset.
    wallet().EarnCoins(1500);
    Label& text = session.Find<Label>("CoinCountText");
    EXPECT_NE(text.text, "0");
    wallet().ResetCoinCount();
    EXPECT_EQ(text.text, "0");
}

TEST(WalletOverride, AForcedAmountReplacesTheSavedMoneyAtEveryStart) {
    auto storage = std::make_shared<StoreSnapshot>();
    // The spend leaves 5000 - 1234 = 3766 in the store. The second launch would show that amount
    // if the override applied only once.
    for (int launch = 0; launch < 2; ++launch) {
        GameSession session(storage);
        OverrideProfile& profile = session.data.overrideProfiles.profiles.at("Default");
        profile.overrideCoinCount = true;
        profile.overriddenCoinCount = 5000;
        session.data.overrideSwitch.isInOverrideMode = true;
        session.store().SetInt("FirstTime", 1);
        session.Start();
        EXPECT_EQ(session.Find<CoinCountManager>("CoinCountManager").coinCount(), 5000);
        EXPECT_EQ(session.SavedInt("KEY_INT_CoinCount"), 5000);
        session.Find<CoinCountManager>("CoinCountManager").SpendCoins(1234);
    }
}

TEST(WalletOverride, AFlaggedAmountIsIgnoredWhileOverrideModeIsOff) {
    auto storage = std::make_shared<StoreSnapshot>();
    (*storage)["KEY_INT_CoinCount"] = 42;
    (*storage)["FirstTime"] = 1;
    GameSession session(storage);
    OverrideProfile& profile = session.data.overrideProfiles.profiles.at("Default");
    // The profile is filled in as in the test above, but the override switch is not turned on, so
    // the stored 42 has to win.
    profile.overrideCoinCount = true;
    profile.overriddenCoinCount = 5000;
    session.Start();
    EXPECT_EQ(session.Find<CoinCountManager>("CoinCountManager").coinCount(), 42);
}

TEST(WalletStart, AStoredAmountBelowZeroStartsAtZeroAndIsStoredSo) {
    auto storage = std::make_shared<StoreSnapshot>();
    (*storage)["KEY_INT_CoinCount"] = -500;
    (*storage)["FirstTime"] = 1;
    GameSession session(storage);
    session.Start();
    // The floor of zero belongs to the start: a spend during play may still take the amount below
    // it.
    EXPECT_EQ(session.Find<CoinCountManager>("CoinCountManager").coinCount(), 0);
    EXPECT_EQ(session.SavedInt("KEY_INT_CoinCount"), 0);
}

namespace {

struct Booking {
    MoneySource source;
    // Signed and 64 bits wide. Spends are negative, and it holds the amount asked for, not the
    // part the limits let through.
    std::int64_t requested;
    std::int32_t before, after;
    bool operator==(const Booking&) const = default;
};

struct Auditor : ICoinCountAuditor {
    std::vector<Booking> booked;
    Listener* listener = nullptr;
    void CoinCountChanged(MoneySource source, std::int64_t requested, std::int32_t before,
                          std::int32_t after) override {
        booked.push_back({source, requested, before, after});
        // This change is already booked but not yet heard, hence one less. The counts match only
        // while both are told of the same changes, so the listener and the auditor have to be
        // attached before the first one.
        EXPECT_EQ(listener->heard.size(), booked.size() - 1) << "told before the listeners";
    }
};

}  // namespace

TEST_F(WalletFixture, TheAuditorIsToldEveryChangeWithItsSourceAndWhereItStopped) {
    Auditor auditor;
    auditor.listener = &listener;
    wallet().AddListener(listener);
    wallet().auditor = &auditor;
    // Read rather than assumed, as the expected bookings are built on whatever the start left in
    // the wallet.
    const std::int32_t start = wallet().coinCount();
    wallet().EarnCoins(30, MoneySource::Prize);
    wallet().SpendCoins(10);
    wallet().ResetCoinCount();
    wallet().EarnCoins(kLargest - 5, MoneySource::Income);
    wallet().EarnCoins(100, MoneySource::MoneyImage);
    // A reset is booked as minus the amount held. The last earning asks for 100 at kLargest - 5,
    // so the amount rises by only 5 while the full 100 stays on record.
    const std::vector<Booking> expected{
        {MoneySource::Prize, 30, start, start + 30},
        {MoneySource::Purchase, -10, start + 30, start + 20},
        {MoneySource::Reset, -(start + 20), start + 20, 0},
        {MoneySource::Income, kLargest - 5, 0, kLargest - 5},
        {MoneySource::MoneyImage, 100, kLargest - 5, kLargest},  // stopped at the top
    };
    EXPECT_EQ(auditor.booked, expected);
}
