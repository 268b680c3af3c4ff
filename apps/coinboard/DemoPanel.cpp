/*
 * Listens for the button from creation on and starts the hand's endless bob before the first
 * frame. A press during a fade still clicks but starts no second one.
 */
#include "apps/coinboard/DemoPanel.h"

#include "platform/audio/AudioSource.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/PanelGroup.h"
#include "platform/ui/RectTransform.h"

void DemoPanel::OnCreate() {
    button->onPress.AddListener([this] { Pressed(); });
}

void DemoPanel::OnBeforeFirstFrame() {
    tween::AnchorPosTo(*hand, hand->anchoredPosition + math::Vec2(0.0f, 36.0f), 0.55f)
        .Ease(Ease::InOutSine)
        .Loops(-1, LoopMode::BackAndForth);
}

void DemoPanel::Pressed() {
    click->Play();
    if (tween::IsTweening(*panel)) return;
    // The second fade captures the group itself, not this component.
    PanelGroup* group = panel;
    tween::FadeTo(*group, 0.0f, 0.3f).RealTime().OnComplete(
        [group] { tween::FadeTo(*group, 1.0f, 0.45f).Delay(1.2f).RealTime(); });
}
