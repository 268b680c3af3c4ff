#include "shop_ui/ProgressBarUI.h"

#include <cstdint>
#include <stdexcept>
#include <string>

#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace {

template <typename T>
T& Required(T* reference, const char* what) {
    if (reference == nullptr) throw std::runtime_error(std::string("ProgressBarUI: ") + what + " is not set");
    return *reference;
}

}  // namespace

void ProgressBarUI::UpdateLevel(int currentLevel) {
    Label& level = Required(levelText, "levelText");
    Label& current = Required(currentLevelText, "currentLevelText");
    Label& next = Required(nextLevelText, "nextLevelText");
    tween::To(static_cast<const Component*>(&level), [&level] { return level.colour.a; },
              [&level](float alpha) { level.colour.a = alpha; }, 1.0f, 0.25f);
    level.text = "Level " + std::to_string(currentLevel);
    current.text = std::to_string(currentLevel);
    // In 64 bits: the level after the largest one is still one more.
    next.text = std::to_string(static_cast<std::int64_t>(currentLevel) + 1);
}

void ProgressBarUI::UpdateProgress(float progress, bool animated, float duration) {
    Image& fill = Required(progressBarFill, "progressBarFill");
    tween::Kill(fill);
    if (animated) {
        tween::FillTo(fill, progress, duration).Ease(Ease::OutElastic);
    } else {
        fill.SetFillAmount(progress);
    }
}

void ProgressBarUI::ResetProgress() { UpdateProgress(0.0f, false, 1.0f); }
