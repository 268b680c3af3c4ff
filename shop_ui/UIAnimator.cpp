/*
 * Starts up to two endless back-and-forth tweens before the first frame, one on scale and one on
 * position, and kills them when the component is destroyed. The bob runs on the rect of a UI
 * element and on the transform elsewhere, so stopping has to cover both targets.
 */
#include "shop_ui/UIAnimator.h"

#include "platform/scene/Object.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"

void UIAnimator::OnBeforeFirstFrame() { StartAnimating(); }

void UIAnimator::OnDestroyed() { StopAnimation(); }

void UIAnimator::StartAnimating() {
    if (shouldScale) {
        // A start scale of 2 with scaleAmount 1.25 swings between 2 and 2.5.
        tween::ScaleTo(transform(), transform().localScale() * scaleAmount, scaleDuration)
            .Ease(scaleEase)
            .Loops(-1, LoopMode::BackAndForth);
    }
    if (shouldLevitate) {
        // A UI element is placed by its rect; its transform's position is not used.
        TweenHandle bob;
        if (RectTransform* rect = RectTransform::Of(object())) {
            const math::Vec2 start = rect->anchoredPosition;
            bob = tween::AnchorPosTo(*rect, {start.x, start.y + levitationAmount}, levitationDuration);
        } else {
            bob = tween::LocalMoveY(transform(), transform().localPosition().y + levitationAmount, levitationDuration);
        }
        bob.Ease(levitationEase).Loops(-1, LoopMode::BackAndForth);
    }
}

void UIAnimator::StopAnimation() {
    tween::Kill(transform());
    if (RectTransform* rect = RectTransform::Of(object())) tween::Kill(*rect);
}
