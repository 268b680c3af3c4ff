#pragma once
// Spins a collectable's model about its local vertical axis and bobs it up
// and down, from its first frame until it is destroyed. The bob starts
// after levitationDelayRatio x levitationDuration seconds.
#include "platform/scene/Component.h"
#include "platform/tween/Ease.h"

class CollectableAnimator : public Component {
public:
    bool shouldRotate = true;
    float rotationDuration = 2.0f;  // seconds of one full turn
    bool shouldLevitate = true;
    float levitationDuration = 0.5f;  // seconds of one rise, and of one fall
    float levitationAmount = 0.5f;    // height of the rise above the starting local height
    ::Ease levitationEase = ::Ease::InOutQuad;
    float levitationDelayRatio = 0.0f;  // set by the collectable manager

    void OnBeforeFirstFrame() override;
    // Stops, without completing, every animation of its transform.
    void OnDestroyed() override;
};
