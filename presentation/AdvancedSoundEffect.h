#pragma once
// A sound effect that plays one of several clips, drawn at random each time,
// through a no-repeat bag when `dontRepeatClips` is set. Its `loop` only
// asks for a dedicated source: the source's loop flag is left alone, so the
// clip plays once.
#include <optional>
#include <vector>

#include "presentation/MagicBag.h"
#include "presentation/SoundEffect.h"

class AudioClip;

class AdvancedSoundEffect : public SoundEffect {
public:
    std::vector<const AudioClip*> clips;  // at least one, from the engine's clip library
    bool loop = false;                    // asks for a dedicated source
    bool neverInterrupt = false;          // asks for a dedicated source
    float volume = 1.0f;
    float pitch = 1.0f;
    bool randomizePitch = false;
    float randomizationAmount = 0.04f;
    bool dontRepeatClips = false;  // choose through the bag built by OnEnable

    // Once the fields are set (when the asset is loaded): builds the clip bag
    // when dontRepeatClips is set. Throws std::invalid_argument for no clips.
    void OnEnable();

    void Play(AudioSource& source, bool overridePitch, float overridingPitch) override;
    bool RequiresDedicatedAudioSource() const override { return loop || neverInterrupt; }

private:
    const AudioClip* PickClip();

    std::optional<MagicBag<const AudioClip*>> _clipBag;
};
