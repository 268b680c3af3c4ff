#pragma once
// The plain start-up controller: plays the intro clip, fades it out from 3.5
// to 5.5 seconds after the first frame and then loads the game scene (build
// index 1) at once. It does not start the publisher SDK and never waits.
#include "platform/scene/Component.h"

class VideoPlayer;

class VideoUI : public Component {
public:
    VideoPlayer* videoPlayer = nullptr;  // scene reference

    // Starts the clip and schedules FadeOutStartVideo 3.5 s of game time later.
    void OnBeforeFirstFrame() override;

    // The 2-second fade of the clip; loads the game scene at its end.
    void FadeOutStartVideo();
    // Loads build index 1 in place of this scene.
    void LoadGameScene();

    // Tracking-consent hooks: no request is made, both load the game scene
    // whatever `status` holds. Nothing in the game calls them.
    void CheckForAppTracking();
    void AppTrackingCallback(int status);

private:
    float videoTransparency = 1.0f;  // what the fade animates; copied to the player on every update
};
