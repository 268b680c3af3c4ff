/*
 * Covers the income fields beside the turning board: how many are switched on for a stored upgrade
 * level, when a passing slot pays, and how the model moves on a payment. The upgrade level and the
 * stacks are written to the store before the start, because the rig reads them there. After that
 * the tests only let time run, so the money follows from the board's speed, the angles of the
 * slots and the order in which they pass the field.
 */
#include <gtest/gtest.h>

#include "core/UpgradeEvents.h"
#include "tests/board/BoardRig.h"

using Levels = std::vector<std::int32_t>;

namespace {

std::vector<bool> ActiveFields(const BoardRig& rig) {
    std::vector<bool> active;
    for (const IncomeField* field : rig.fields) active.push_back(field->object().activeSelf());
    return active;
}

}  // namespace

TEST(IncomeManager, SwitchesOnOneFieldPerStoredIncomeLevelAndOneMorePerUpgrade) {
    struct Case {
        std::int32_t storedLevel;
        std::vector<bool> atStart;
        std::vector<bool> afterUpgrade;
    };
    // The stored level is held between 0 and the four fields there are. From -2 an upgrade gives
    // one field, as from 0, so the negative level is no debt to be paid off first.
    const Case cases[] = {
        {0, {false, false, false, false}, {true, false, false, false}},
        {2, {true, true, false, false}, {true, true, true, false}},
        {4, {true, true, true, true}, {true, true, true, true}},
        {9, {true, true, true, true}, {true, true, true, true}},  // never more than there are
        {-2, {false, false, false, false}, {true, false, false, false}},
    };
    for (const Case& c : cases) {
        BoardRig rig;
        rig.store().SetInt("KEY_INT_IncomeUpgrade", c.storedLevel);
        rig.Start();
        EXPECT_EQ(ActiveFields(rig), c.atStart) << "stored level " << c.storedLevel;
        UpgradeEvents::UpgradedIncome.Raise();
        EXPECT_EQ(ActiveFields(rig), c.afterUpgrade) << "stored level " << c.storedLevel;
    }
}

// One field half-way round; the board turns at 90 degrees per second for two
// passes of every slot.
TEST(IncomeField, PaysASlotsValueAtEachPassUnlessItIsOneOfTheLastTwoSlotsThatPassed) {
    struct Case {
        std::vector<float> angles;
        std::vector<Levels> stacks;
        std::int32_t money;
    };
    // A slot pays the sum of its coins' values, so levels 1, 2 and 3 pay 1, 4 and 16. The empty
    // slot in the second case still counts as a slot that passed: without it the other two would
    // always be the last two and would pay once, 17 instead of 34.
    const Case cases[] = {
        // Three slots: every pass pays.
        {{-20.0f, -140.0f, -260.0f}, {{1}, {2}, {3}}, 2 * (1 + 4 + 16)},
        // An empty slot pays nothing.
        {{-20.0f, -140.0f, -260.0f}, {{1}, {}, {3}}, 2 * (1 + 16)},
        // Two slots are always the last two: only the first pass of each pays.
        {{-20.0f, -200.0f}, {{1}, {2}}, 1 + 4},
    };
    for (const Case& c : cases) {
        BoardRig rig;
        rig.store().SetInt("KEY_INT_IncomeUpgrade", 1);
        BoardLayout layout{.slots = {}, .obstacleAngle = 60.0f, .incomeFields = 1, .fieldAngle = 180.0f,
                       .baseRotationSpeed = 90.0f, .maxSpeed = 90.0f};
        for (std::size_t i = 0; i < c.angles.size(); ++i) {
            layout.slots.push_back({c.angles[i]});
            rig.StoreStack(static_cast<int>(i), c.stacks[i]);
        }
        rig.Start(layout);
        rig.board->SetCoinTutorialCompleted(true);
        // Eight seconds at 90 degrees per second are 720 degrees, two full turns, so each slot
        // meets the field twice.
        rig.headless.RunSeconds(8.0f);
        EXPECT_EQ(rig.wallet->coinCount(), c.money) << c.angles.size() << " slots";
        EXPECT_EQ(rig.SavedInt("KEY_INT_CoinCount"), c.money);
    }
}

TEST(IncomeField, APaymentSpinsTheModelAndItComesBackToItsStartRotation) {
    BoardRig rig;
    rig.store().SetInt("KEY_INT_IncomeUpgrade", 1);
    rig.StoreStack(0, {2});
    rig.Start({.slots = {{-20.0f}}, .obstacleAngle = 60.0f, .incomeFields = 1, .fieldAngle = 180.0f,
               .baseRotationSpeed = 90.0f, .maxSpeed = 90.0f});
    rig.board->SetCoinTutorialCompleted(true);
    Transform& model = *rig.fields[0]->model;
    // The board has turned by 2.2 * 90 = 198 degrees, enough for one pass but not for a second, so
    // a single payment of 4 for the level-2 coin is due.
    rig.headless.RunSeconds(2.2f);  // the slot has just reached the field
    ASSERT_EQ(rig.wallet->coinCount(), 4);
    rig.headless.RunSeconds(0.5f);
    EXPECT_GT(model.eulerAngles().y, 15.0f) << "turned by the spin";
    rig.headless.RunSeconds(1.0f);
    // The rotation has to return to its start; a rest left over from each spin would add up over
    // many payments.
    EXPECT_NEAR(model.eulerAngles().y, 0.0f, 1e-3f);
}
