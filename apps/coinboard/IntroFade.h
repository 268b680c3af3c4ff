#pragma once
// Plays the title card when the scene starts, holds it, then fades it out
// over the scene on real time and stops it, as a start-up scene would.
// The game's UI fades in as the card fades out.
#include "platform/scene/Component.h"

class PanelGroup;
class VideoPlayer;

class IntroFade : public Component {
public:
    VideoPlayer* player = nullptr;  // scene references
    PanelGroup* hud = nullptr;
    float holdSeconds = 2.0f;       // real seconds before the fade starts
    float fadeSeconds = 0.8f;

    void OnBeforeFirstFrame() override;
    void OnFrame() override;

private:
    float _elapsed = 0.0f;
};
