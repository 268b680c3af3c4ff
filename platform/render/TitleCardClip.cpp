#include "platform/render/TitleCardClip.h"

#include <algorithm>
#include <cmath>

#include "platform/tween/Ease.h"

namespace {

float Clamp01(float x) { return std::clamp(x, 0.0f, 1.0f); }

float Smooth(float t) { return EaseValue(Ease::InOutSine, t); }

}  // namespace

TitleCardFrame TitleCardClip::FrameAt(float seconds) const {
    // The beats are laid out for a five-second card and stretch with the length.
    const float t = std::clamp(seconds, 0.0f, length) * (5.0f / std::max(length, 0.1f));
    TitleCardFrame frame;
    const float drop = Clamp01(t / 1.3f);
    frame.coinCenter = {0.5f, glm::mix(1.25f, 0.6f, EaseValue(Ease::OutBounce, drop))};
    // Fast turns while falling that settle on the face: the spin eases out
    // to a whole number of turns at 2.2 s, then the coin rocks gently.
    const float settle = Clamp01(t / 2.2f);
    frame.coinSpin = 1080.0f * (1.0f - (1.0f - settle) * (1.0f - settle));
    if (t > 2.2f) frame.coinSpin += 18.0f * std::sin((t - 2.2f) * 2.4f);
    frame.coinSize = 0.34f;
    const float title = Clamp01((t - 1.0f) / 0.7f);
    frame.titleAlpha = Smooth(title);
    frame.titleScale = 0.6f + 0.4f * EaseValue(Ease::OutBack, title);
    const float sweep = (t - 2.3f) / 1.2f;
    frame.sweep = sweep >= 0.0f && sweep <= 1.0f ? glm::mix(-0.3f, 1.3f, Smooth(sweep)) : -1.0f;
    frame.glow = Smooth(Clamp01((t - 0.9f) / 1.0f)) * (0.85f + 0.15f * std::sin(t * 3.0f));
    return frame;
}
