#pragma once
// Drives the player character's run, win and lose animations through the
// character's animator. It is inert until SetUp has found an animator on
// its object or below; then the operations fire the controller's "Run",
// "Lose" and "Win" triggers, set its "WalkRunRatio" and weigh its
// "UpperBody" layer (skipped when the controller has no such layer).
#include <cstdint>

#include "platform/scene/Component.h"

class Animator;
struct AnimatorController;

class PlayerModelAnimator : public Component {
public:
    const AnimatorController* playerAC = nullptr;  // designer data, given to the animator at SetUp

    void SetUp();
    void ResetAnimation();
    void PlayLoseAnimation();
    void PlayWinAnimation();
    void UpdateWalkRunRatio(float walkRunRatio);

    bool hasCharacterAnimations() const { return _hasCharacterAnimations; }

private:
    bool _hasCharacterAnimations = false;
    Animator* _characterAnimator = nullptr;  // on this object or below, so it lives as long as this
    std::int32_t _upperBodyLayerKey = -1;    // -1: the controller has no "UpperBody" layer
};
