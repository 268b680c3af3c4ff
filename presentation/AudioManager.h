#pragma once
// Plays the game's sound effects by key. Ordinary effects take the sources
// of a small ring in strict turn, so at most audioSourceCount of them
// overlap and the next one cuts off the oldest; an effect that loops or
// must never be cut off plays on a source of its own. Every source is a
// child object of the manager, made at creation and routed to the mixer
// group "Master/FX". The sound switch ("SoundOff" in the store; absent
// means on) mutes the mixer through its exposed parameter "MasterVol".
//
// A key the library does not hold plays nothing and writes one line to the
// log naming the key, at every such request.
#include <map>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "presentation/SoundEffectKey.h"

class AudioMixer;
class AudioMixerGroup;
class AudioSource;
class SoundEffect;
class SoundEffectLibrary;

class AudioManager : public Component {
public:
    AudioMixer* mixer = nullptr;                       // scene data: has "Master/FX" and exposes "MasterVol"
    SoundEffectLibrary* soundEffectLibrary = nullptr;  // scene data
    int audioSourceCount = 5;                          // size of the pooled ring; at least 1

    // On the effect's dedicated source when it needs one, else the next
    // pooled source; the effect's own pitch rules apply.
    void PlaySoundEffect(SoundEffectKey soundEffectKey);
    // Always on the next pooled source, even for an effect with a dedicated
    // one, at the pitch of `pitchLevel` semitones.
    void PlaySoundEffect(SoundEffectKey soundEffectKey, int pitchLevel);
    // Stops the effect's dedicated source; pooled sounds cannot be stopped by key.
    void StopSoundEffect(SoundEffectKey soundEffectKey);

    bool soundOn() const;
    // Applies the switch to the mixer at once, then stores and saves it.
    void SetSoundOn(bool value);

    // Builds the sources and the key table, applies the stored switch one
    // frame later and plays Positive.
    void OnCreate() override;

private:
    void SetSoundState();
    void SetMixerFXVol(bool on);
    AudioSource& CreateAudioSource(std::string audioSourceName, AudioMixerGroup& audioMixerGroup);
    AudioSource& FetchAudioSource();
    void CreateDedicatedAudioSource(SoundEffectKey soundEffectKey, AudioMixerGroup& audioMixerGroup);
    AudioSource& FetchDedicatedAudioSource(SoundEffectKey soundEffectKey);
    // The effect under the key; null (logged) when the library has none.
    SoundEffect* FindSoundEffect(SoundEffectKey soundEffectKey);

    std::map<int, SoundEffect*> _soundEffectDictionary;
    std::vector<AudioSource*> _audioSources;  // children of this object, alive as long as the scene
    int _audioSourceIndex = 0;
    std::map<int, AudioSource*> _dedicatedAudioSources;
};
