#pragma once
// What the board announces. The shop, the tutorial, the money counter and the
// info screen subscribe; the board knows none of them, and a scene of the
// board alone turns and merges the same. Each hook is raised at the point
// where the board's work calls for it, so the subscribers' effects land in
// the board's order. Like UpgradeEvents, the hooks live as long as the app;
// subscribers keep the HookSubscription so that they leave when destroyed.
#include <cstdint>

#include "core/Hook.h"

class BoardEvents {
public:
    // The income per second, in money, whenever it changes and once at the
    // start: every active field pays each slot once per revolution.
    static inline Hook<float> IncomeChanged;
    // After each choice of the slot the next merge works on: whether there
    // is one, so a merge is offered only when it can happen.
    static inline Hook<bool> MergeOfferChanged;
    // A bought coin landed in a slot with room, after the add-coin level rose
    // and before the slot takes it.
    static inline Hook<> CoinLanded;
    // A coin of this level joined a slot's stack: landed, merged up or restored.
    static inline Hook<std::int32_t> CoinStacked;
    // A tap sped the board up.
    static inline Hook<> Tapped;
    // The board turned one physics step; `secondsSinceTap` of game time have
    // passed since the last tap, or since the start before the first tap.
    static inline Hook<double> Turned;
};
