/*
 * Applies the shown and hidden states to a panel's alpha, touch flags and active object. The
 * instant forms set all of them together; the faded forms leave the flags to the callback at the
 * end of the fade.
 */
#include "shop_ui/CanvasHelper.h"

#include "platform/scene/Object.h"
#include "platform/tween/Tween.h"
#include "platform/ui/PanelGroup.h"

void CanvasHelper::SetHidden(PanelGroup& group, bool isHidden) {
    group.SetAlpha(isHidden ? 0.0f : 1.0f);
    group.interactable = !isHidden;
    group.blocksTouches = !isHidden;
}

void CanvasHelper::Show(PanelGroup& group) {
    group.object().SetActive(true);
    SetHidden(group, false);
}

void CanvasHelper::Hide(PanelGroup& group) {
    group.object().SetActive(false);
    SetHidden(group, true);
}

// The fades end with the panel's object, so their callbacks never outlive it.
void CanvasHelper::Show(PanelGroup& group, float duration, float delay) {
    group.object().SetActive(true);
    tween::FadeTo(group, 1.0f, duration).Delay(delay).RealTime().OnComplete([&group] {
        group.interactable = true;
        group.blocksTouches = true;
    });
}

void CanvasHelper::Hide(PanelGroup& group, float duration, float delay) {
    // The object stays active during the fade, since deactivating it at the start would make the
    // panel vanish at once.
    tween::FadeTo(group, 0.0f, duration).Delay(delay).RealTime().OnComplete([&group] {
        group.interactable = false;
        group.blocksTouches = false;
        group.object().SetActive(false);
    });
}
