#pragma once
// The start-up scene's controller: plays the intro clip, fades it out from
// 3.5 to 5.5 seconds after the first frame, starts the publisher SDK and
// loads the game scene once both the fade has finished and the SDK is ready,
// whichever comes second. While it waits for the SDK after the fade it shows
// the loading image, which has been spinning since creation.
#include "platform/scene/Component.h"
#include "platform/time/Routine.h"

class Transform;
class VideoPlayer;

class StartupManager : public Component {
public:
    // Scene references, set when the scene is assembled.
    VideoPlayer* videoPlayer = nullptr;
    Transform* loadingImageTransform = nullptr;  // its object starts hidden
    int gameSceneIndex = 0;                      // set by the scene

    // Starts the spin, registers the SDK's ready listener, initialises the SDK.
    void OnCreate() override;
    // Starts the clip and schedules FadeOutStartVideo 3.5 s of game time later.
    void OnBeforeFirstFrame() override;
    // Takes the ready listener back: the SDK must not call a component that is gone.
    void OnDestroyed() override;

    // The 2-second fade of the clip; calls FadeOutCompleted at its end.
    void FadeOutStartVideo();
    // Loads the game scene if the SDK is ready, else shows the loading image.
    void FadeOutCompleted();
    // The SDK's ready callback: loads the game scene if the fade has finished.
    void OnOrchardReady();
    // Loads `gameSceneIndex` in place of this scene.
    void LoadGameScene();

    // Tracking-consent hooks: no request is made, both lead straight to the
    // game scene. Nothing in the game calls them.
    void CheckATT();
    Routine AskForATT();

private:
    bool _orchardSdkInitialized = false;
    bool _fadeOutCompleted = false;
    float videoTransparency = 1.0f;  // what the fade animates; copied to the player on every update
};
