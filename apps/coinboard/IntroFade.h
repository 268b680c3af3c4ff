#pragma once
// Plays the title card when the scene starts, holds it, then fades it out
// over the scene on real time and stops it, as a start-up scene would.
#include "platform/scene/Component.h"

class VideoPlayer;

class IntroFade : public Component {
public:
    VideoPlayer* player = nullptr;  // scene reference
    float holdSeconds = 2.5f;       // real seconds before the fade starts
    float fadeSeconds = 1.0f;

    void OnBeforeFirstFrame() override;
    void OnFrame() override;

private:
    float _elapsed = 0.0f;
};
