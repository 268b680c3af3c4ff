/*
 * Looks an effect up by key, picks a source for it and lets the effect set up and start that
 * source. OnCreate must have run first: it fills the ring, the key table and the map of dedicated
 * sources that the play and stop calls read. The sound switch takes a separate path: it is stored
 * as 0 for on and 1 for off, and acts on the mixer, not on the sources.
 */
#include "presentation/AudioManager.h"

#include <string>

#include "platform/audio/Audio.h"
#include "platform/engine/Engine.h"
#include "presentation/SoundEffect.h"
#include "presentation/SoundEffectLibrary.h"

namespace {

constexpr const char* kSoundOffKey = "SoundOff";
constexpr const char* kFxGroupPath = "Master/FX";
constexpr const char* kVolumeParameter = "MasterVol";

}  // namespace

void AudioManager::OnCreate() {
    AudioMixerGroup* group = mixer->FindGroup(kFxGroupPath);
    if (group == nullptr) {
        engine().log().Write("AudioManager: the mixer has no group Master/FX; the sounds play into Master");
        group = &mixer->master();
    }
    // FetchAudioSource wraps its index by this count, so the count must be at least 1 and match
    // the number of sources made below; raising it after creation would index past the ring.
    if (audioSourceCount < 1) {
        engine().log().Write("AudioManager: audioSourceCount " + std::to_string(audioSourceCount) +
                             " is taken as 1");
        audioSourceCount = 1;
    }
    for (int i = 0; i < audioSourceCount; ++i)
        _audioSources.push_back(&CreateAudioSource("Audio Source " + std::to_string(i), *group));
    for (const std::unique_ptr<SoundEffect>& effect : soundEffectLibrary->soundEffects) {
        // Of two effects with one key the later wins. The table keeps plain pointers to effects
        // the library owns, so the library must outlive their use here.
        if (effect->soundEffectKey != SoundEffectKey::None)
            _soundEffectDictionary[static_cast<int>(effect->soundEffectKey)] = effect.get();
        if (effect->RequiresDedicatedAudioSource()) CreateDedicatedAudioSource(effect->soundEffectKey, *group);
    }
    // The stored switch reaches the mixer on a later frame, not during creation.
    engine().scheduler().Invoke(this, "SetSoundState", engine().clock().deltaTime(), [this] { SetSoundState(); });
    PlaySoundEffect(SoundEffectKey::Positive);
}

void AudioManager::PlaySoundEffect(SoundEffectKey soundEffectKey) {
    SoundEffect* effect = FindSoundEffect(soundEffectKey);
    if (effect == nullptr) return;
    AudioSource& source =
        effect->RequiresDedicatedAudioSource() ? FetchDedicatedAudioSource(soundEffectKey) : FetchAudioSource();
    effect->Play(source, false, 1.0f);
}

void AudioManager::PlaySoundEffect(SoundEffectKey soundEffectKey, int pitchLevel) {
    SoundEffect* effect = FindSoundEffect(soundEffectKey);
    if (effect == nullptr) return;
    effect->Play(FetchAudioSource(), pitchLevel);
}

void AudioManager::StopSoundEffect(SoundEffectKey soundEffectKey) {
    SoundEffect* effect = FindSoundEffect(soundEffectKey);
    // Without the second test the fetch below would throw for a pooled effect, which has no entry
    // in the dedicated map.
    if (effect == nullptr || !effect->RequiresDedicatedAudioSource()) return;
    FetchDedicatedAudioSource(soundEffectKey).Stop();
}

bool AudioManager::soundOn() const { return engine().store().GetInt(kSoundOffKey, 0) == 0; }

void AudioManager::SetSoundOn(bool value) {
    SetMixerFXVol(value);
    engine().store().SetInt(kSoundOffKey, value ? 0 : 1);
    engine().store().Save();
}

void AudioManager::SetSoundState() { SetMixerFXVol(soundOn()); }

void AudioManager::SetMixerFXVol(bool on) {
    if (on) {
        // On clears the parameter instead of setting a level, so this code needs no number for the
        // normal volume.
        mixer->ClearParameter(kVolumeParameter);
    } else {
        mixer->SetParameter(kVolumeParameter, AudioMixerGroup::silenceDecibels);
    }
}

AudioSource& AudioManager::CreateAudioSource(std::string audioSourceName, AudioMixerGroup& audioMixerGroup) {
    Object& child = scene().Create(std::move(audioSourceName), &transform());
    AudioSource& source = child.AddComponent<AudioSource>();
    source.output = &audioMixerGroup;
    return source;
}

AudioSource& AudioManager::FetchAudioSource() {
    AudioSource& source = *_audioSources[static_cast<std::size_t>(_audioSourceIndex)];
    // With 5 sources the index runs 0, 1, 2, 3, 4, 0: the sixth request gets the first source
    // again, whether or not it is still playing.
    _audioSourceIndex = (_audioSourceIndex + 1) % audioSourceCount;
    return source;
}

void AudioManager::CreateDedicatedAudioSource(SoundEffectKey soundEffectKey, AudioMixerGroup& audioMixerGroup) {
    const std::string name = "Dedicated Audio Source for " + std::string(NameOf(soundEffectKey)) + " Sound FX";
    _dedicatedAudioSources[static_cast<int>(soundEffectKey)] = &CreateAudioSource(name, audioMixerGroup);
}

AudioSource& AudioManager::FetchDedicatedAudioSource(SoundEffectKey soundEffectKey) {
    // Entries are made only in OnCreate, from what each effect asked for at that time. An effect
    // that begins to ask for a dedicated source later has none, and at() throws std::out_of_range.
    return *_dedicatedAudioSources.at(static_cast<int>(soundEffectKey));
}

SoundEffect* AudioManager::FindSoundEffect(SoundEffectKey soundEffectKey) {
    auto found = _soundEffectDictionary.find(static_cast<int>(soundEffectKey));
    if (found != _soundEffectDictionary.end()) return found->second;
    engine().log().Write("AudioManager: the sound library has no effect " + std::string(NameOf(soundEffectKey)) +
                         "; nothing plays");
    return nullptr;
}
