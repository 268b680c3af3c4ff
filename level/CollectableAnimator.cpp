/*
 * Starts up to two endless tweens on one transform, a turn and a bob, which are killed together at
 * destruction.
 */
#include "level/CollectableAnimator.h"

#include "platform/scene/Transform.h"
#include "platform/tween/Tween.h"

void CollectableAnimator::OnBeforeFirstFrame() {
    if (shouldRotate) {
        // Turning from zero lets each restart at 360 degrees repeat the same pose without a jump.
        transform().SetLocalRotation(math::Identity);
        tween::LocalRotateTo(transform(), math::Vec3{0.0f, 360.0f, 0.0f}, rotationDuration, RotateMode::Beyond360)
            .Ease(::Ease::Linear)
            .Loops(-1, LoopMode::Restart);
    }
    if (shouldLevitate) {
        // A start of 1 with an amount of 0.5 bobs between 1 and 1.5.
        const float start = transform().localPosition().y;
        tween::LocalMoveY(transform(), start + levitationAmount, levitationDuration)
            .Ease(levitationEase)
            .Loops(-1, LoopMode::BackAndForth)
            .Delay(levitationDelayRatio * levitationDuration);
    }
}

void CollectableAnimator::OnDestroyed() { tween::Kill(transform(), false); }
