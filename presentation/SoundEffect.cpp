/*
 * Turns pitch levels into pitches and settles which pitch a play uses.
 */
#include "presentation/SoundEffect.h"

#include <cmath>

#include "platform/engine/Engine.h"

void SoundEffect::Play(AudioSource& source, int pitchLevel) { Play(source, true, CalculatePitchForLevel(pitchLevel)); }

// Twelve levels up give about 2, one octave.
float SoundEffect::CalculatePitchForLevel(int level) { return std::pow(Scale, static_cast<float>(level)); }

float SoundEffect::ChoosePitch(bool overridePitch, float overridingPitch, float pitch, bool randomizePitch,
                              float randomizationAmount) {
    // An override returns before the draw, so the shared generator does not advance.
    if (overridePitch) return overridingPitch;
    if (!randomizePitch) return pitch;
    return pitch + Engine::Current().random().Range(-randomizationAmount, randomizationAmount);
}
