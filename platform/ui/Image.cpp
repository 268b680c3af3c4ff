/*
 * Keeps an image's fill share within range and lets tweens read and write it as the x of a
 * two-part value.
 */
#include "platform/ui/Image.h"

#include "platform/engine/Engine.h"
#include "platform/scene/Object.h"
#include "platform/ui/UnitInterval.h"

void Image::SetFillAmount(float amount) { _fillAmount = UnitInterval(amount); }

math::Vec2 Image::GetTweenValue(TweenChannel channel) const {
    if (channel == TweenChannel::FillAmount) return {_fillAmount, 0.0f};
    // An unsupported channel is logged on reading but silently ignored on writing.
    engine().log().Write("ui: image '" + object().name() + "' has only its fill to animate");
    return math::Vec2(0.0f);
}

void Image::SetTweenValue(TweenChannel channel, math::Vec2 value) {
    if (channel == TweenChannel::FillAmount) SetFillAmount(value.x);
}
