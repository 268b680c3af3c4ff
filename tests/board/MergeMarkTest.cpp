/*
 * Checks that a glow marks the slot the board would merge next, and hides when there is none. The
 * fixture stores the stacks, builds the board and then adds the mark, which starts with its glow
 * switched off. Tests change the board by landing coins or raising the merge hook, run at least
 * one frame, and then read the result from the glow's parent and active state.
 */
#include <gtest/gtest.h>

#include "board/MergeMark.h"
#include "core/UpgradeEvents.h"
#include "tests/board/BoardRig.h"

namespace {

// A board of three slots with the mark built beside it, started.
struct MarkedBoard {
    BoardRig rig;
    Object* glow = nullptr;
    MergeMark* mark = nullptr;

    explicit MarkedBoard(const std::vector<std::vector<std::int32_t>>& stacks) {
        // Stacks are stored before the build, as the slots load them from the store. Slots without
        // an entry here start empty.
        for (std::size_t i = 0; i < stacks.size(); ++i) rig.StoreStack(static_cast<int>(i), stacks[i]);
        rig.Build({.slots = {{0.0f, 8}, {120.0f, 8}, {240.0f, 8}}});
        Scene& scene = rig.headless.scene();
        {
            // As the game builds it: the references are set before the scene checks them.
            Scene::AssemblyScope assembly(scene);
            glow = &scene.Create("Glow");
            glow->SetActive(false);
            mark = &scene.Create("Marker").AddComponent<MergeMark>();
            mark->boardManager = rig.board;
            mark->mark = glow;
            mark->placement = {0.0f, 0.05f, -0.3f};
        }
        rig.headless.RunFrame();
        rig.headless.RunFrame();
    }

    // Puts the coin straight into the slot, without launcher or flight, and runs a frame so that
    // the mark can follow the board's new choice.
    void Land(int slot, std::int32_t level) {
        rig.slots.at(static_cast<std::size_t>(slot))->AddCoin(rig.NewCoin(level), true, -1, true);
        rig.headless.RunFrame();
    }
    // The slot the glow shows on, or -1 while it is hidden.
    int MarkedSlot() const {
        if (!glow->IsActiveInHierarchy()) return -1;
        for (std::size_t i = 0; i < rig.slots.size(); ++i)
            if (glow->transform().parent() == &rig.slots[i]->transform()) return static_cast<int>(i);
        // The glow is visible but hangs under no slot. A value of its own keeps this apart from
        // being hidden, so a check for -1 cannot pass by mistake.
        return -2;
    }
};

}  // namespace

TEST(MergeMark, ShowsOnTheBoardsMergeableSlotAndMovesWithItsChoice) {
    MarkedBoard board({{1, 1}, {2, 2, 2}, {}});
    EXPECT_EQ(board.MarkedSlot(), 1) << "the only complete group";
    EXPECT_EQ(board.mark->markedSlot(), board.rig.slots[1]);
    EXPECT_NEAR(glm::length(board.glow->transform().localPosition() - math::Vec3(0.0f, 0.05f, -0.3f)), 0.0f, 1e-5f);

    // Completes a second group. The merge value is level * coin value * count, so slot 0 has 1 * 1
    // * 3 = 3 against 2 * 4 * 3 = 24 in slot 1, and the lower one is chosen.
    board.Land(0, 1);
    EXPECT_EQ(board.MarkedSlot(), 0) << "three level-1 coins (3) beat three level-2 coins (24)";
    // One coin in slot 2 makes no group, so the choice must not move.
    board.Land(2, 1);
    EXPECT_EQ(board.MarkedSlot(), 0) << "no change";
}

TEST(MergeMark, GoesWhileTheMergeRunsAndWhenNothingCanMerge) {
    MarkedBoard board({{1, 1, 1}});
    ASSERT_EQ(board.MarkedSlot(), 0);
    UpgradeEvents::MergeCoinsLevel.Raise();
    board.rig.headless.RunFrame();
    EXPECT_EQ(board.MarkedSlot(), -1) << "the merging slot cannot be merged";
    // A merge is over within two seconds, so the glow is hidden here because a lone coin is left
    // and no longer because of the merge.
    board.rig.headless.RunSeconds(2.0f);
    EXPECT_EQ(board.rig.Levels(0), std::vector<std::int32_t>{2});
    EXPECT_EQ(board.MarkedSlot(), -1) << "one level-2 coin: nothing to merge";
}
