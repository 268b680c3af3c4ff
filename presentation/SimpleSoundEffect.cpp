/*
 * Writes the clip, volume, loop flag and chosen pitch to the source before starting it, replacing
 * what it held.
 */
#include "presentation/SimpleSoundEffect.h"

#include "platform/audio/AudioSource.h"

void SimpleSoundEffect::Play(AudioSource& source, bool overridePitch, float overridingPitch) {
    source.clip = clip;
    source.volume = volume;
    source.loop = loop;
    source.pitch = ChoosePitch(overridePitch, overridingPitch, pitch, randomizePitch, randomizationAmount);
    source.Play();
}
