#pragma once
// coinboard-sim's money ledger: the wallet's auditor, which books every
// change of the money under its source, and a check of the wallet against
// the books after each frame. The money must equal the opening amount plus
// grants and earnings less spending and resets, never fall below zero, and
// no change may fall short of what was asked, except an earning that the
// wallet stopped at the top of its range instead of wrapping (the amount cut
// off is kept apart). Each break is counted; the first few are written to
// stderr.
#include <cstdint>
#include <string>

#include "core/ICoinCountAuditor.h"

class CoinCountManager;

class MoneyLedger final : public ICoinCountAuditor {
public:
    // Opens the books at the wallet's amount and audits it until destroyed.
    explicit MoneyLedger(CoinCountManager& wallet);
    ~MoneyLedger();
    MoneyLedger(const MoneyLedger&) = delete;
    MoneyLedger& operator=(const MoneyLedger&) = delete;

    void CoinCountChanged(MoneySource source, std::int64_t requested, std::int32_t before,
                          std::int32_t after) override;

    // After a frame: compares the wallet with the books.
    void Check(double simSeconds);

    std::int64_t breaks() const { return _breaks; }
    // The books as a JSON object on one line.
    std::string Json() const;

private:
    void Break(double simSeconds, const std::string& what);

    CoinCountManager& _wallet;
    std::int64_t _opening = 0;
    std::int64_t _grants = 0;
    std::int64_t _income = 0;
    std::int64_t _prizes = 0;
    std::int64_t _moneyImages = 0;
    std::int64_t _purchases = 0;  // spent, as a positive sum
    std::int64_t _resets = 0;     // taken by resets, as a positive sum
    std::int64_t _cappedOff = 0;  // earnings beyond the top of the wallet's range
    std::int64_t _changes = 0;
    std::int64_t _breaks = 0;
    std::int64_t _lastBrokenAt = -1;  // the book total last reported, so one fault is not counted every frame
    std::string _pendingBreak;        // a fault seen inside a change, reported at the next check
};
