/*
 * Runs the game scene with a chosen amount of stored money and follows the counter's text and
 * icon. CounterSession starts the scene while it is being built, and the tests then change the
 * money through the wallet. Each announcement updates the text at once, while the icon takes 12
 * frames to hop up and come down.
 */
#include <cstdint>
#include <memory>

#include <gtest/gtest.h>

#include "core/CoinCountManager.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "shop_ui/CoinCountUI.h"
#include "tests/scenes/GameSession.h"

namespace {

// The game scene on a store that already holds money and the first-time
// grant, so nothing changes the money at the start.
std::shared_ptr<StoreSnapshot> StoreWithMoney(std::int32_t money) {
    auto storage = std::make_shared<StoreSnapshot>();
    // The type is spelled out because stored values are read back by their exact type, as SavedInt
    // does with std::get.
    storage->emplace("FirstTime", std::int32_t{1});
    storage->emplace("KEY_INT_CoinCount", money);
    return storage;
}

struct CounterSession : GameSession {
    // The scene is already running when the constructor returns, so changes to `data` after that
    // come too late for its start.
    explicit CounterSession(std::int32_t money) : GameSession(StoreWithMoney(money)) { Start(); }

    CoinCountManager& wallet() { return Find<CoinCountManager>("CoinCountManager"); }
    CoinCountUI& counter() { return Find<CoinCountUI>("MoneyCounter"); }
    const std::string& moneyText() { return Find<Label>("CoinCountText").text; }
    float iconHeight() { return Find<RectTransform>("CoinIcon").anchoredPosition.y; }
};

}  // namespace

TEST(CoinCountUI, TheFirstDisplayShowsTheMoneyWithoutAHop) {
    CounterSession session(1500);
    EXPECT_EQ(session.moneyText(), "1.5K");
    // Twelve frames cover a whole hop, six up and six down, so a hop begun by the first display
    // would show in one of them.
    for (int frame = 0; frame < 12; ++frame) {
        session.headless.RunFrame();
        ASSERT_EQ(session.iconHeight(), 0.0f) << "frame " << frame;
    }
}

TEST(CoinCountUI, EveryAnnouncementHopsTheIconUpAndBackDown) {
    CounterSession session(1500);
    session.wallet().EarnCoins(0);  // the amount stays; the hop comes all the same
    session.headless.RunFrames(6);  // 0.1 s: the top
    EXPECT_NEAR(session.iconHeight(), 20.0f, 1e-3f);
    session.headless.RunFrames(6);
    EXPECT_EQ(session.iconHeight(), 0.0f);
    EXPECT_EQ(session.moneyText(), "1.5K");

    // 1500 and 998,500 make exactly 1,000,000, the step from K to M.
    session.wallet().EarnCoins(998'500);
    EXPECT_EQ(session.moneyText(), "1.0M");
}

TEST(CoinCountUI, AChangeDuringAHopStartsTheHopAgainFromTheBottom) {
    CounterSession session(0);
    session.wallet().EarnCoins(10);
    session.headless.RunFrames(4);
    // The icon must be well on its way up, or the return to 0 below would prove nothing.
    ASSERT_GT(session.iconHeight(), 10.0f);
    session.wallet().EarnCoins(10);
    // No frame has run since the second change, so the icon drops as part of the announcement.
    EXPECT_EQ(session.iconHeight(), 0.0f);
    // Six more frames bring a restarted hop to its top. Had the first hop gone on, it would be at
    // frame 10 and on its way down.
    session.headless.RunFrames(6);
    EXPECT_NEAR(session.iconHeight(), 20.0f, 1e-3f) << "a whole hop from the second change";
    session.headless.RunFrames(6);
    EXPECT_EQ(session.iconHeight(), 0.0f);
    EXPECT_EQ(session.moneyText(), "20");
}

TEST(CoinCountUI, IncomeShowsOneDecimalPerSecond) {
    CounterSession session(0);
    // Income is rounded to one decimal, so 1234.56 becomes 1234.6 and 0.04 becomes 0.0. Unlike the
    // money, it is not shortened with a K.
    const std::pair<float, const char*> cases[] = {
        {2.5f, "$2.5 / Sec"}, {0.0f, "$0.0 / Sec"}, {1234.56f, "$1234.6 / Sec"}, {0.04f, "$0.0 / Sec"}};
    for (const auto& [income, text] : cases) {
        session.counter().SetIncome(income);
        EXPECT_EQ(session.Find<Label>("IncomeText").text, text) << income;
    }
}

TEST(CoinCountUI, ACounterThatIsGoneIsNoLongerToldOfChanges) {
    CounterSession session(0);
    session.headless.scene().Destroy(session.counter().object());
    // Lets the destruction take effect before the wallet makes its next announcement.
    session.headless.RunFrame();
    session.wallet().EarnCoins(5);  // would reach a freed counter if it still listened
    EXPECT_EQ(session.wallet().coinCount(), 5);
}
