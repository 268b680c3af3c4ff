#pragma once
// A sound effect of one clip. With `loop` the source loops (on a source of
// its own) until stopped.
#include "presentation/SoundEffect.h"

class AudioClip;

class SimpleSoundEffect : public SoundEffect {
public:
    const AudioClip* clip = nullptr;  // from the engine's clip library
    bool loop = false;                // the source loops; also asks for a dedicated source
    bool neverInterrupt = false;      // asks for a dedicated source
    float volume = 1.0f;              // source volume, linear
    float pitch = 1.0f;               // base pitch
    bool randomizePitch = false;      // add a uniform offset to the base pitch ...
    float randomizationAmount = 0.04f;  // ... of up to this either way, both ends included

    void Play(AudioSource& source, bool overridePitch, float overridingPitch) override;
    bool RequiresDedicatedAudioSource() const override { return loop || neverInterrupt; }
};
