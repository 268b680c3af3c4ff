#pragma once
// What happened in one coinboard-sim run, counted from the game's own
// announcements and state: coins bought (add-coin purchases), landed (the
// stored add-coin level rises with each landing), lost (paid coins that
// neither landed nor are still on their way), merge purchases, and at the
// end the highest coin level on the board, the money and the income rate.
#include <cstdint>
#include <string>

#include "core/Hook.h"

struct SimSummary {
    double simSeconds = 0.0;   // unscaled frame time simulated
    std::int64_t frames = 0;
    std::int64_t physicsSteps = 0;
    double wallSeconds = 0.0;
};

class SimStats {
public:
    // Subscribes to the purchase hooks; call Begin() once the scene has started.
    SimStats();

    void Begin();
    // The counts so far (after Begin()).
    std::int64_t coinsBought() const { return _coinsBought; }
    std::int64_t coinsLanded() const;
    std::int64_t coinsLost() const;
    std::int64_t merges() const { return _merges; }
    // One JSON object on one line, with the summary's figures.
    std::string Json(const SimSummary& summary) const;

private:
    std::int64_t _coinsBought = 0;
    std::int64_t _merges = 0;
    std::int32_t _startAddCoinLevel = 0;
    std::int32_t _startPendingCoins = 0;
    HookSubscription _boughtCoin;
    HookSubscription _boughtMerge;
};
