#pragma once
// A designer-made sound effect, answering to one key: how it sets up and
// starts an audio source, and whether it needs a source of its own (one
// that loops or must never be cut off). A pitch level is one equal-tempered
// semitone: level L plays at Scale^L, in place of the effect's own pitch
// and its randomisation.
#include "presentation/SoundEffectKey.h"

class AudioSource;

class SoundEffect {
public:
    virtual ~SoundEffect() = default;

    SoundEffectKey soundEffectKey = SoundEffectKey::None;

    // 2^(1/12) in single precision: the frequency ratio of one semitone.
    static constexpr float Scale = 1.0594631f;

    // Sets the source up and starts it (a playing source restarts). With
    // `overridePitch` it plays at `overridingPitch`, else at the effect's own.
    virtual void Play(AudioSource& source, bool overridePitch, float overridingPitch) = 0;
    virtual bool RequiresDedicatedAudioSource() const = 0;

    void Play(AudioSource& source, int pitchLevel);
    // Scale^level: 1 at level 0, 1.0594631 at 1, 0.9438743 at -1.
    static float CalculatePitchForLevel(int level);

protected:
    // The pitch of a play: `overridingPitch` when overridden, else `pitch`
    // plus, when randomised, a uniform draw in [-amount, +amount].
    static float ChoosePitch(bool overridePitch, float overridingPitch, float pitch, bool randomizePitch,
                             float randomizationAmount);

    SoundEffect() = default;
    SoundEffect(const SoundEffect&) = default;
    SoundEffect& operator=(const SoundEffect&) = default;
};
