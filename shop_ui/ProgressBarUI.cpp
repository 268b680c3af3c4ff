/*
 * Writes the level numbers into three labels and moves the progress bar's fill, either at once or
 * by a tween.
 */
#include "shop_ui/ProgressBarUI.h"

#include <cstdint>
#include <string>

#include "core/SceneReference.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

void ProgressBarUI::UpdateLevel(int currentLevel) {
    Label& level = Referenced(levelText, "ProgressBarUI", "levelText");
    Label& current = Referenced(currentLevelText, "ProgressBarUI", "currentLevelText");
    Label& next = Referenced(nextLevelText, "ProgressBarUI", "nextLevelText");
    // The fade starts from the label's present alpha, so a label already at 1 shows no change.
    tween::To(static_cast<const Component*>(&level), [&level] { return level.colour.a; },
              [&level](float alpha) { level.colour.a = alpha; }, 1.0f, 0.25f);
    level.text = "Level " + std::to_string(currentLevel);
    current.text = std::to_string(currentLevel);
    // In 64 bits: the level after the largest one is still one more.
    next.text = std::to_string(static_cast<std::int64_t>(currentLevel) + 1);
}

void ProgressBarUI::UpdateProgress(float progress, bool animated, float duration) {
    Image& fill = Referenced(progressBarFill, "ProgressBarUI", "progressBarFill");
    // Needed for the immediate case too: a tween left running would overwrite the value set below.
    tween::Kill(fill);
    if (animated) {
        // The elastic ease swings past the target before it settles there.
        tween::FillTo(fill, progress, duration).Ease(Ease::OutElastic);
    } else {
        fill.SetFillAmount(progress);
    }
}

// The duration is ignored because the change isn't animated.
void ProgressBarUI::ResetProgress() { UpdateProgress(0.0f, false, 1.0f); }
