/*
 * Books each change of the wallet's money under its source and compares the total with the wallet
 * at each check. The constructor registers the ledger as the wallet's auditor; from then on
 * CoinCountChanged adds to the sums and can only note a suspicious change, because it is not told
 * the time. Check reports that note with its time, then compares the totals. Both kinds of fault
 * end in Break.
 */
#include "apps/coinboard-sim/MoneyLedger.h"

#include <cstdio>
#include <limits>

#include <fmt/format.h>

#include "core/CoinCountManager.h"

namespace {

constexpr std::int64_t kReportedBreaks = 10;

const char* NameOf(MoneySource source) {
    switch (source) {
        case MoneySource::FirstTimeGrant: return "first-time grant";
        case MoneySource::Income: return "income";
        case MoneySource::Prize: return "prize";
        case MoneySource::MoneyImage: return "money image";
        case MoneySource::Purchase: return "purchase";
        case MoneySource::Reset: return "reset";
    }
    return "unknown source";
}

}  // namespace

MoneyLedger::MoneyLedger(CoinCountManager& wallet) : _wallet(wallet), _opening(wallet.coinCount()) {
    _wallet.auditor = this;
}

MoneyLedger::~MoneyLedger() {
    // Cleared only while it still points here, so an auditor registered later stays in place.
    if (_wallet.auditor == this) _wallet.auditor = nullptr;
}

void MoneyLedger::CoinCountChanged(MoneySource source, std::int64_t requested, std::int32_t before,
                                   std::int32_t after) {
    ++_changes;
    // Widened before subtracting, since the difference of two 32-bit amounts may not fit in 32
    // bits.
    const std::int64_t change = static_cast<std::int64_t>(after) - before;
    // The wallet saturates at the top of its range instead of wrapping: an
    // earning cut off there is booked as what it added, and the rest is kept
    // apart. Any other shortfall is a fault.
    const bool cappedEarning = after == std::numeric_limits<std::int32_t>::max() && requested > change && change >= 0;
    // With the wallet 100 below its top and 250 asked for, 100 is booked as earned and 150 goes
    // here, so the books still match the wallet.
    if (cappedEarning) _cappedOff += requested - change;
    if (change != requested && !cappedEarning && _pendingBreak.empty()) {
        _pendingBreak = fmt::format("{} of {} from {} stopped at {}", NameOf(source), requested, before, after);
    }
    const bool spends = source == MoneySource::Purchase || source == MoneySource::Reset;
    // A purchase or reset may only lower the money and the other sources may only raise it; a
    // change of zero passes either way.
    if ((spends && change > 0) || (!spends && change < 0)) {
        _pendingBreak = fmt::format("{} changed the money by {}", NameOf(source), change);
    }
    switch (source) {
        case MoneySource::FirstTimeGrant: _grants += change; break;
        case MoneySource::Income: _income += change; break;
        case MoneySource::Prize: _prizes += change; break;
        case MoneySource::MoneyImage: _moneyImages += change; break;
        // The change is negative when money is spent: a price of 30 arrives as -30 and adds 30 to
        // the sum.
        case MoneySource::Purchase: _purchases -= change; break;
        case MoneySource::Reset: _resets -= change; break;
    }
}

void MoneyLedger::Check(double simSeconds) {
    if (!_pendingBreak.empty()) {
        Break(simSeconds, _pendingBreak);
        _pendingBreak.clear();
    }
    const std::int64_t money = _wallet.coinCount();
    const std::int64_t booked = _opening + _grants + _income + _prizes + _moneyImages - _purchases - _resets;
    if (money == booked && money >= 0) return;
    // The book total identifies the fault, so a mismatch that remains is reported again once a
    // further change moves the books.
    if (booked == _lastBrokenAt) return;  // the same fault, still standing
    _lastBrokenAt = booked;
    Break(simSeconds, money < 0 ? fmt::format("the money is {}", money)
                                : fmt::format("the money is {} but the books say {}", money, booked));
}

void MoneyLedger::Break(double simSeconds, const std::string& what) {
    // The count goes on past the printing limit, so breaks() and the JSON give the full number.
    if (++_breaks <= kReportedBreaks) std::fprintf(stderr, "ledger: at %.3f s: %s\n", simSeconds, what.c_str());
}

std::string MoneyLedger::Json() const {
    return fmt::format(
        "{{\"opening\": {}, \"grants\": {}, \"income\": {}, \"prizes\": {}, \"money_images\": {}, \"purchases\": {}, "
        "\"resets\": {}, \"capped_off\": {}, \"changes\": {}, \"breaks\": {}}}",
        _opening, _grants, _income, _prizes, _moneyImages, _purchases, _resets, _cappedOff, _changes, _breaks);
}
