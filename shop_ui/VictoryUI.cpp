#include "shop_ui/VictoryUI.h"

#include "core/GameDirector.h"
#include "core/ILevel.h"
#include "core/SceneReference.h"
#include "shop_ui/MultiplierUI.h"
#include "shop_ui/TargetChestUI.h"

namespace {

constexpr float kChestOpensBelow = 0.1f;
constexpr float kChestPaysSeconds = 2.0f;

}  // namespace

float VictoryUI::ChestShare(std::int32_t levelNo, std::int32_t levelNumbersToTarget) {
    // 64-bit, so level 2 below the smallest level number does not overflow;
    // the remainder takes the sign of levelNo - 2, as the run counts from level 2.
    const std::int64_t remainder = (static_cast<std::int64_t>(levelNo) - 2) % levelNumbersToTarget;
    const float step = 1.0f / static_cast<float>(levelNumbersToTarget);
    return 1.0f - step * static_cast<float>(remainder + 1);
}

void VictoryUI::Show(float delay) {
    ShowPanel();
    const ILevel& level = Referenced(director().levelManager, "GameDirector", "levelManager");
    const float share = ChestShare(level.LevelNumber(), levelNumbersToTarget);
    Referenced(targetChestUI, "VictoryUI", "targetChestUI").SetImagePercentage(share);
    Referenced(multiplierUI, "VictoryUI", "multiplierUI").StartRotatingArrow();
    ShowContinueButton(share < kChestOpensBelow ? delay + kChestPaysSeconds : delay);
}
