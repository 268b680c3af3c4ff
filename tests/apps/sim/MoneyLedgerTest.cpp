/*
 * Checks the ledger that follows a wallet's changes by source and compares them with the balance
 * at every Check. Each test drives a real wallet in a game session, then reads the count of breaks
 * and the JSON totals. A ledger takes the balance it finds at construction as its opening, so
 * where it is created decides what counts as income.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "apps/coinboard-sim/MoneyLedger.h"
#include "core/CoinCountManager.h"
#include "tests/scenes/GameSession.h"

namespace {

constexpr std::int32_t kLargest = std::numeric_limits<std::int32_t>::max();

struct LedgerFixture : ::testing::Test {
    void SetUp() override {
        session.store().SetInt("FirstTime", 1);  // no first-time grant in the way
        session.Start();
    }
    CoinCountManager& wallet() { return session.Find<CoinCountManager>("CoinCountManager"); }

    GameSession session;
};

}  // namespace

TEST_F(LedgerFixture, BooksEverySourceAndFindsNoBreakInHonestPlay) {
    MoneyLedger ledger(wallet());
    wallet().EarnCoins(400);
    wallet().EarnCoins(25, MoneySource::Prize);
    wallet().EarnCoins(1, MoneySource::MoneyImage);
    wallet().SpendCoins(150);
    ledger.Check(1.0);
    // The reset removes what is left: 400 + 25 + 1 - 150 = 276. With three earnings and one
    // purchase it makes the five changes.
    wallet().ResetCoinCount();
    ledger.Check(2.0);
    EXPECT_EQ(ledger.breaks(), 0);
    EXPECT_EQ(ledger.Json(),
              "{\"opening\": 0, \"grants\": 0, \"income\": 400, \"prizes\": 25, \"money_images\": 1, "
              "\"purchases\": 150, \"resets\": 276, \"capped_off\": 0, \"changes\": 5, \"breaks\": 0}");
}

TEST_F(LedgerFixture, AnEarningStoppedAtTheTopOfTheRangeIsNoBreakAndIsKeptApart) {
    // Earned before the ledger exists, so it belongs to the opening balance and not to the income
    // expected below.
    wallet().EarnCoins(kLargest - 10);
    MoneyLedger ledger(wallet());
    // Only 10 fits in the first frame, so 90 is cut off; the next two frames lose 100 each, giving
    // an income of 10 and 290 capped off.
    for (int frame = 0; frame < 3; ++frame) {
        wallet().EarnCoins(100);  // every payment past the top is cut off
        ledger.Check(frame);
    }
    wallet().SpendCoins(5);
    ledger.Check(3.0);
    EXPECT_EQ(wallet().coinCount(), kLargest - 5);
    EXPECT_EQ(ledger.breaks(), 0);
    EXPECT_NE(ledger.Json().find("\"income\": 10, \"prizes\": 0, \"money_images\": 0, \"purchases\": 5, "
                                 "\"resets\": 0, \"capped_off\": 290"),
              std::string::npos)
        << ledger.Json();
}

TEST_F(LedgerFixture, MoneyChangedBehindTheWalletsBackIsOneBreakUntilItChangesAgain) {
    MoneyLedger ledger(wallet());
    wallet().EarnCoins(50);
    ledger.Check(1.0);
    session.store().SetInt("KEY_INT_CoinCount", 999);  // a write that bypasses the wallet
    wallet().OnCreate();                               // and is read back in
    ledger.Check(2.0);
    // The balance has not moved since the last check, so the same mismatch must not be counted
    // twice.
    ledger.Check(3.0);
    EXPECT_EQ(ledger.breaks(), 1);
}
