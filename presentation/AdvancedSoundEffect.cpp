/*
 * Picks a clip, writes it with volume and pitch to the given source and only then starts the
 * source, so settings an earlier effect left on a shared source do not carry over.
 */
#include "presentation/AdvancedSoundEffect.h"

#include <stdexcept>

#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"

void AdvancedSoundEffect::OnEnable() {
    if (clips.empty()) throw std::invalid_argument("AdvancedSoundEffect: no clips to choose from");
    if (dontRepeatClips) _clipBag.emplace(std::span<const AudioClip* const>(clips));
}

void AdvancedSoundEffect::Play(AudioSource& source, bool overridePitch, float overridingPitch) {
    source.clip = PickClip();
    source.volume = volume;
    source.pitch = ChoosePitch(overridePitch, overridingPitch, pitch, randomizePitch, randomizationAmount);
    source.Play();
}

const AudioClip* AdvancedSoundEffect::PickClip() {
    // A single clip needs no draw and repeats even with dontRepeatClips set; an empty list gives
    // null.
    if (clips.size() <= 1) return clips.empty() ? nullptr : clips.front();
    if (dontRepeatClips && _clipBag) return _clipBag->RandomPick();
    const auto index = Engine::Current().random().Range(0, static_cast<std::int32_t>(clips.size()));
    return clips[static_cast<std::size_t>(index)];
}
