#pragma once
// Makes its element pulse and bob for ever, on game time: the scale swings
// between its value at the first frame and that times scaleAmount, and the
// element rises levitationAmount above where it was and comes back. Each
// half-cycle takes its duration. On a UI element the bob moves its rect's
// anchored position (canvas units), elsewhere the local y position.
#include "platform/scene/Component.h"
#include "platform/tween/Ease.h"

class UIAnimator : public Component {
public:
    // Designer-set per instance.
    bool shouldScale = true;
    float scaleAmount = 1.25f;
    float scaleDuration = 2.0f;  // seconds per half-cycle
    Ease scaleEase = Ease::Linear;
    bool shouldLevitate = true;
    float levitationDuration = 0.5f;  // seconds per half-cycle
    float levitationAmount = 0.5f;    // above the start: canvas units on a UI element, local units elsewhere
    Ease levitationEase = Ease::InOutQuad;

    void OnBeforeFirstFrame() override;
    void OnDestroyed() override;

private:
    void StartAnimating();
    void StopAnimation();
};
