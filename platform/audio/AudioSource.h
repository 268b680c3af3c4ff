#pragma once
// Plays one clip at a time into a mixer group. Play starts the clip from its
// beginning, cutting off whatever the source was playing; pitch resamples,
// so 2 plays an octave up in half the time. Changes to the fields reach the
// mix at the end of the frame; a new clip is heard from the next Play. A
// clip that other sources started in the same frame starts a few
// milliseconds after them (AudioService::sameClipSpreadSeconds).
#include <cstddef>

#include "platform/scene/Component.h"

class AudioClip;
class AudioMixerGroup;
class AudioService;

class AudioSource : public Component {
public:
    const AudioClip* clip = nullptr;    // from the engine's clip library (engine().audio().clips())
    float volume = 1.0f;                // linear, 0 ... 1
    float pitch = 1.0f;                 // playback rate, 1/16 ... 16 (values outside are taken at the nearer end)
    bool loop = false;
    AudioMixerGroup* output = nullptr;  // a group of the engine's mixer; null plays into Master

    ~AudioSource() override;

    // Without a clip nothing plays (logged) and a sound in progress stops.
    // The engine mixes up to 64 sources that have played and still exist; a
    // further source stays silent (logged).
    void Play();
    void Stop();
    // True from Play until Stop or, unless looping, until the clip has played
    // through at its pitch, counted in real time frame by frame.
    bool IsPlaying() const;

private:
    friend class AudioService;  // keeps the source's place in the mix

    AudioService* _service = nullptr;  // set by the first Play
    std::size_t _slot = 0;
};
