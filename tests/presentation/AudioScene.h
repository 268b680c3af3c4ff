/*
 * Sets up everything the audio manager depends on before it is created: first the stored switch,
 * then the mixer's group and exposed volume, then the library, and last the manager with its
 * fields. Tests then make requests through `manager` and read the results from `plays()` or from a
 * source found by name.
 */
#pragma once
// An audio manager in a headless scene, over the engine's mixer with the
// group "Master/FX" and "MasterVol" exposed on Master, and a sound library
// built from records over the built-in clips.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/audio/Audio.h"
#include "platform/backends/headless/HeadlessEngine.h"
#include "presentation/AudioManager.h"
#include "presentation/SoundEffectLibrary.h"

// Fields not set here keep their defaults; tests adjust the returned record before passing it on.
inline SoundEffectData Simple(SoundEffectKey key, std::string clip) {
    SoundEffectData data;
    data.kind = SoundEffectKind::Simple;
    data.soundEffectKey = key;
    data.clip = std::move(clip);
    return data;
}

inline SoundEffectData Advanced(SoundEffectKey key, std::vector<std::string> clips) {
    SoundEffectData data;
    data.kind = SoundEffectKind::Advanced;
    data.soundEffectKey = key;
    data.clips = std::move(clips);
    return data;
}

struct AudioScene {
    // A negative `storedSoundOff` leaves the key absent, which the manager reads as sound on.
    explicit AudioScene(std::vector<SoundEffectData> effects, int storedSoundOff = -1, int audioSourceCount = 5) {
        if (storedSoundOff >= 0) headless.engine().store().SetInt("SoundOff", storedSoundOff);
        AudioMixer& mixer = headless.engine().audio().mixer();
        mixer.AddGroup(mixer.master(), "FX");
        mixer.ExposeVolume("MasterVol", mixer.master());
        const std::optional<DataError> fault =
            library.Build({std::move(effects)}, "sounds.json", headless.engine().audio().clips());
        // The message is evaluated only when the check fails, so an empty `fault` is not
        // dereferenced.
        EXPECT_FALSE(fault) << fault->Text();
        // Lasts until the constructor ends, so the manager is created with all the fields below
        // assigned.
        Scene::AssemblyScope assembly(headless.scene());
        manager = &headless.scene().Create("audio").AddComponent<AudioManager>();
        manager->mixer = &mixer;
        manager->soundEffectLibrary = &library;
        manager->audioSourceCount = audioSourceCount;
    }

    const std::vector<AudioPlay>& plays() { return headless.audioRecorder().plays(); }
    // The sources of the plays after the first `skip`, in order.
    std::vector<std::string> SourcesPlayed(std::size_t skip = 0) {
        std::vector<std::string> names;
        for (std::size_t i = skip; i < plays().size(); ++i) names.push_back(plays()[i].source);
        return names;
    }
    AudioSource& SourceNamed(std::string_view name) {
        Object* object = headless.scene().Find(name);
        EXPECT_NE(object, nullptr) << name;
        return *object->GetComponent<AudioSource>();
    }

    HeadlessEngine headless;
    SoundEffectLibrary library;
    // Not owned here; the component belongs to the scene in `headless`.
    AudioManager* manager = nullptr;
};
