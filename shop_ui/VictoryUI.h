#pragma once
// The level-won screen with its two rewards: the target chest, filled by
// the level's place in a run of levelNumbersToTarget levels, and the
// swinging arrow. On a level where the chest opens the continue button
// comes two seconds later, while the chest pays.
#include <cstdint>

#include "shop_ui/LevelEndScreen.h"

class MultiplierUI;
class TargetChestUI;

class VictoryUI : public LevelEndScreen {
public:
    // Scene references and data.
    MultiplierUI* multiplierUI = nullptr;
    TargetChestUI* targetChestUI = nullptr;
    std::int32_t levelNumbersToTarget = 5;  // designer-set, at least 1 (the data loader refuses less)

    // The share of the run still to go at level `levelNo`, for runs of
    // `levelNumbersToTarget` (at least 1) levels: 0 at the target; level 1 gives 1.
    static float ChestShare(std::int32_t levelNo, std::int32_t levelNumbersToTarget);

    void Show(float delay) override;
};
