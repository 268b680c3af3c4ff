#pragma once
// The level header: the label "Level N", the current and next level numbers
// beside a progress bar, and the bar's fill.
#include "core/ILevelHeader.h"
#include "platform/scene/Component.h"

class Label;
class Image;

class ProgressBarUI : public Component, public ILevelHeader {
public:
    // Scene references.
    Label* levelText = nullptr;
    Label* currentLevelText = nullptr;
    Label* nextLevelText = nullptr;
    Image* progressBarFill = nullptr;

    // Fades the level label in (0.25 game seconds) and shows `currentLevel`
    // and the one after it.
    void UpdateLevel(int currentLevel) override;
    // Stops the fill's running animation, then sets the fill (0..1) at once,
    // or animates it there over `duration` game seconds with an elastic ease.
    void UpdateProgress(float progress, bool animated, float duration);
    // The fill becomes 0 at once.
    void ResetProgress();
};
