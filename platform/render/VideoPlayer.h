#pragma once
// Shows a clip over everything the camera draws. `cameraAlpha` is how much
// the clip covers the camera's picture (1 = fully, 0 = not at all); code
// animates it to fade the clip. The clip runs on real time, so it keeps
// playing when the game clock slows or stops, and plays once: at its end
// the player stops and holds the last frame on screen until Stop().
#include "platform/render/TitleCardClip.h"
#include "platform/scene/Component.h"

class VideoPlayer : public Component {
public:
    TitleCardClip clip;
    float cameraAlpha = 1.0f;

    // Starts the clip from its beginning (again, if it was playing).
    void Play();
    // Stops and takes the clip off the screen.
    void Stop();
    // From Play() until the clip's end or Stop().
    bool IsPlaying() const { return _playing; }
    // From Play() until Stop(): the clip (or its last frame) is on screen.
    bool IsShowing() const { return _showing; }
    // Seconds into the clip.
    float time() const { return _time; }
    // The clip's length in seconds.
    float length() const { return clip.length; }

    void OnFrame() override;
    // Joins and leaves the renderer's list.
    void OnEnabledInHierarchy() override;
    void OnDisabledInHierarchy() override;

private:
    float _time = 0.0f;
    bool _playing = false;
    bool _showing = false;
};
