#pragma once
// The one kind of clip the video player plays: a title card animated in
// code. A coin drops onto the card with a bounce and spins, the title
// grows in below it, and a soft band of light sweeps across. The clip is
// only a description; the backend draws each frame from FrameAt().
#include <string>

#include "platform/math/Math.h"

// What the card shows at one moment. Positions are fractions of the screen
// (0, 0 bottom-left; 1, 1 top-right).
struct TitleCardFrame {
    math::Vec2 coinCenter{0.5f, 0.6f};
    float coinSpin = 0.0f;     // degrees about the coin's upright axis; 0 shows its face
    float coinSize = 0.3f;     // diameter as a fraction of the screen width
    float titleAlpha = 0.0f;
    float titleScale = 1.0f;   // 1 = full size
    float sweep = -1.0f;       // centre of the light band across the card, 0..1; outside: no band
    float glow = 0.0f;         // 0..1 light behind the coin
};

class TitleCardClip {
public:
    std::string title;       // shown under the coin
    float length = 5.0f;     // seconds

    TitleCardFrame FrameAt(float seconds) const;
};
