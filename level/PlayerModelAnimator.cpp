/*
 * Turns run, lose and win requests into triggers, a float and a layer weight on one animator.
 * SetUp has to run first: it finds the animator and caches the flag that the other operations
 * test, so a model without one ignores them.
 */
#include "level/PlayerModelAnimator.h"

#include "platform/animation/Animation.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Object.h"
#include "platform/services/Log.h"

namespace {

// Keys of the controller's parameters, computed once from their names.
const std::int32_t kRunTrigger = Animator::StringToHash("Run");
const std::int32_t kLoseTrigger = Animator::StringToHash("Lose");
const std::int32_t kWinTrigger = Animator::StringToHash("Win");
const std::int32_t kWalkRunRatio = Animator::StringToHash("WalkRunRatio");

}  // namespace

void PlayerModelAnimator::SetUp() {
    _characterAnimator = object().GetComponentInChildren<Animator>();
    _hasCharacterAnimations = _characterAnimator != nullptr;
    if (!_hasCharacterAnimations) return;
    // A missing controller is logged rather than thrown, and SetUp carries on.
    if (playerAC == nullptr)
        engine().log().Write("level: player model '" + object().name() +
                             "' has no playerAC; its animator has no states");
    _characterAnimator->SetController(playerAC);
    // Looked up after SetController, since the layer belongs to the controller just assigned.
    _upperBodyLayerKey = _characterAnimator->GetLayerIndex("UpperBody");
}

void PlayerModelAnimator::ResetAnimation() {
    if (!_hasCharacterAnimations) return;
    _characterAnimator->Rebind();
    // Undoes the weight of 1 that PlayWinAnimation leaves on this layer.
    if (_upperBodyLayerKey >= 0) _characterAnimator->SetLayerWeight(_upperBodyLayerKey, 0.0f);
    _characterAnimator->SetTrigger(kRunTrigger);
}

void PlayerModelAnimator::PlayLoseAnimation() {
    if (!_hasCharacterAnimations) return;
    _characterAnimator->Rebind();
    _characterAnimator->SetTrigger(kLoseTrigger);
}

// Unlike the run and lose operations this does not rebind, so the trigger acts on whatever state
// the animator is in.
void PlayerModelAnimator::PlayWinAnimation() {
    if (!_hasCharacterAnimations) return;
    _characterAnimator->SetTrigger(kWinTrigger);
    if (_upperBodyLayerKey >= 0) _characterAnimator->SetLayerWeight(_upperBodyLayerKey, 1.0f);
}

void PlayerModelAnimator::UpdateWalkRunRatio(float walkRunRatio) {
    if (!_hasCharacterAnimations) return;
    _characterAnimator->SetFloat(kWalkRunRatio, walkRunRatio);
}
