/*
 * Covers the Hook type first (call order, changes made during a raise, subscription lifetime),
 * then the purchase path built on it. BoughtUpgrade stores the new level, and for an upgrade key
 * raises the matching hook in UpgradeEvents. Those hooks are shared by the whole program, so
 * listeners must be gone before the next case begins.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/Persistence.h"
#include "core/UpgradeEvents.h"
#include "core/UpgradeManager.h"
#include "tests/scenes/GameSession.h"

TEST(Hook, CallsHandlersInSubscriptionOrderAndHandlersAddedDuringARaiseFromTheNext) {
    Hook<> hook;
    std::vector<std::string> calls;
    // Kept outside the handler so that the subscription outlives the call that makes it; the
    // handler also tests it, to subscribe once and not on each raise.
    std::optional<HookSubscription> late;
    HookSubscription first = hook.Subscribe([&] {
        calls.push_back("first");
        if (!late) late = hook.Subscribe([&] { calls.push_back("late"); });
    });
    HookSubscription second = hook.Subscribe([&] { calls.push_back("second"); });
    hook.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    calls.clear();
    hook.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "late"}));
}

TEST(Hook, AHandlerUnsubscribedDuringARaiseIsNotCalledAfter) {
    Hook<> hook;
    std::vector<std::string> calls;
    // Starts empty because the first handler refers to it before the second handler is subscribed.
    HookSubscription second;
    HookSubscription first = hook.Subscribe([&] {
        calls.push_back("first");
        second.Unsubscribe();
    });
    second = hook.Subscribe([&] { calls.push_back("second"); });
    // The first raise removes `second` before its turn comes. The next one calls Unsubscribe on a
    // subscription already ended, which must do no harm.
    hook.Raise();
    hook.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "first"}));
    EXPECT_EQ(hook.handlerCount(), 1u);
}

TEST(Hook, ASubscriptionLeavesTheHookWhenItGoes) {
    Hook<> hook;
    int calls = 0;
    {
        HookSubscription subscription = hook.Subscribe([&] { ++calls; });
        // Moving hands the registration over: the raise below must call the handler once, and both
        // objects then go out of scope with one handler to remove.
        HookSubscription moved = std::move(subscription);
        hook.Raise();
    }
    hook.Raise();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(hook.handlerCount(), 0u);
}

TEST(BoughtUpgrade, StoresTheLevelAndRaisesTheUpgradesHook) {
    struct Case {
        KeyForInt key;
        bool increaseLevel;
        std::int32_t storedBefore;
        std::int32_t storedAfter;
        Hook<>* raised;  // null: none
    };
    // A coin is bought in two calls: paying raises the hook and leaves the level at 3, landing
    // stores 4 silently. A stored -7 counts as 0 and so becomes 1, while the largest level stays
    // put instead of overflowing.
    const Case cases[] = {
        {KeyForInt::SpeedUpgrade, true, 2, 3, &UpgradeEvents::UpgradedSpeed},
        {KeyForInt::IncomeUpgrade, true, 0, 1, &UpgradeEvents::UpgradedIncome},
        {KeyForInt::ShieldUpgrade, true, 4, 5, &UpgradeEvents::UpgradedShield},
        {KeyForInt::MergeCoinsLevel, true, 1, 2, &UpgradeEvents::MergeCoinsLevel},
        {KeyForInt::AddCoinLevel, false, 3, 3, &UpgradeEvents::AddCoinLevel},  // paid, not landed
        {KeyForInt::AddCoinLevel, true, 3, 4, nullptr},                         // landed: no hook
        {KeyForInt::IncomeUpgrade, true, -7, 1, &UpgradeEvents::UpgradedIncome},
        {KeyForInt::IncomeUpgrade, true, std::numeric_limits<std::int32_t>::max(),
         std::numeric_limits<std::int32_t>::max(), &UpgradeEvents::UpgradedIncome},
        {KeyForInt::DiscoveryLevel, true, 5, 6, nullptr},  // no upgrade: stored, nothing raised
    };
    Hook<>* hooks[] = {&UpgradeEvents::UpgradedSpeed, &UpgradeEvents::UpgradedIncome,
                       &UpgradeEvents::UpgradedShield, &UpgradeEvents::AddCoinLevel,
                       &UpgradeEvents::MergeCoinsLevel};
    for (const Case& c : cases) {
        GameSession session;
        // Must come before Start, where the manager loads its levels.
        session.store().SetInt("KEY_INT_" + std::string(NameOf(c.key)), c.storedBefore);
        session.Start();
        std::vector<Hook<>*> raised;
        std::vector<HookSubscription> listening;
        // Subscribed after Start, so that just the purchase is recorded. `hook` is captured by
        // value since it changes each round, and `listening` is declared after `raised` so the
        // handlers leave before the list they write to.
        for (Hook<>* hook : hooks) listening.push_back(hook->Subscribe([&raised, hook] { raised.push_back(hook); }));

        session.Find<UpgradeManager>("UpgradeManager").BoughtUpgrade(c.key, c.increaseLevel);

        const char* name = NameOf(c.key).data();
        EXPECT_EQ(session.SavedInt("KEY_INT_" + std::string(name)), c.storedAfter) << name;
        // Comparing the whole list catches a wrong hook, an extra one and a double raise alike.
        EXPECT_EQ(raised, c.raised ? std::vector<Hook<>*>{c.raised} : std::vector<Hook<>*>{}) << name;
    }
}

TEST(UpgradeManager, LoadsTheStoredLevelsBeforeTheFirstFrameAndFollowsPurchases) {
    GameSession session;
    session.store().SetInt("KEY_INT_IncomeUpgrade", 2);
    session.store().SetInt("KEY_INT_AddCoinLevel", -3);
    session.Start();
    UpgradeManager& upgrades = session.Find<UpgradeManager>("UpgradeManager");
    EXPECT_EQ(upgrades.IncomeUpgrade(), 2);
    // The stored -3 is read as level 0.
    EXPECT_EQ(upgrades.AddCoinLevel(), 0);
    // No merge level was stored, so it goes from 0 to 1, and the running manager must show this
    // without a restart.
    upgrades.BoughtUpgrade(KeyForInt::MergeCoinsLevel, true);
    EXPECT_EQ(upgrades.MergeCoinsLevel(), 1);
}
