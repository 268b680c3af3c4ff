/*
 * Turns the records of the sound library data into playable effects, stopping at the first fault.
 * Build hands each record to the builder for its kind and passes along an empty fault, which the
 * builder fills when the record breaks a rule. Build then adds the file name to that fault, or
 * sets the key and stores the effect.
 */
#include "presentation/SoundEffectLibrary.h"

#include <string>

#include "platform/audio/AudioClipLibrary.h"
#include "presentation/AdvancedSoundEffect.h"
#include "presentation/SimpleSoundEffect.h"

namespace {

// A broken rule: `at` is the JSON path of the value, and `expected` is worded to follow "expected
// " in the error Build returns.
struct ClipFault {
    std::string at;
    std::string expected;
};

// The clip named `name`, or the fault at `at`.
const AudioClip* FindClip(const AudioClipLibrary& clipLibrary, const std::string& name, const std::string& at,
                          std::optional<ClipFault>& fault) {
    // The result is null exactly when this call sets the fault, so a caller may store it first and
    // leave the check to Build.
    const AudioClip* clip = clipLibrary.Find(name);
    if (clip == nullptr) fault = ClipFault{at, "the name of a clip in the clip library, found \"" + name + "\""};
    return clip;
}

std::unique_ptr<SoundEffect> BuildSimple(const SoundEffectData& data, const AudioClipLibrary& clipLibrary,
                                         const std::string& at, std::optional<ClipFault>& fault) {
    // Fields of the other kind are refused rather than ignored. An empty list passes, as it equals
    // the default for a left-out field.
    if (!data.clips.empty()) {
        fault = ClipFault{at + "/clips", "no clips on a Simple effect (it plays its one \"clip\")"};
        return nullptr;
    }
    if (data.dontRepeatClips) {
        fault = ClipFault{at + "/dontRepeatClips", "no dontRepeatClips on a Simple effect"};
        return nullptr;
    }
    auto effect = std::make_unique<SimpleSoundEffect>();
    // With an unknown name the effect is still filled in and returned, holding a null clip; Build
    // drops it because the fault is set.
    effect->clip = FindClip(clipLibrary, data.clip, at + "/clip", fault);
    effect->loop = data.loop;
    effect->neverInterrupt = data.neverInterrupt;
    effect->volume = data.volume;
    effect->pitch = data.pitch;
    effect->randomizePitch = data.randomizePitch;
    effect->randomizationAmount = data.randomizationAmount;
    return effect;
}

std::unique_ptr<SoundEffect> BuildAdvanced(const SoundEffectData& data, const AudioClipLibrary& clipLibrary,
                                           const std::string& at, std::optional<ClipFault>& fault) {
    if (!data.clip.empty()) {
        fault = ClipFault{at + "/clip", "no clip on an Advanced effect (it plays from \"clips\")"};
        return nullptr;
    }
    if (data.clips.empty()) {
        fault = ClipFault{at + "/clips", "at least one clip"};
        return nullptr;
    }
    auto effect = std::make_unique<AdvancedSoundEffect>();
    // Stopping at the first fault keeps a later unknown name from overwriting it. If the second
    // clip of the first effect is unknown, the path is /soundEffects/0/clips/1.
    for (std::size_t i = 0; i < data.clips.size() && !fault; ++i)
        effect->clips.push_back(FindClip(clipLibrary, data.clips[i], at + "/clips/" + std::to_string(i), fault));
    effect->loop = data.loop;
    effect->neverInterrupt = data.neverInterrupt;
    effect->volume = data.volume;
    effect->pitch = data.pitch;
    effect->randomizePitch = data.randomizePitch;
    effect->randomizationAmount = data.randomizationAmount;
    effect->dontRepeatClips = data.dontRepeatClips;
    // Comes last, when the clips and settings are in place, and is skipped for an effect that
    // Build will discard.
    if (!fault) effect->OnEnable();
    return effect;
}

}  // namespace

std::optional<DataError> SoundEffectLibrary::Build(const SoundEffectLibraryData& data, std::string_view fileName,
                                                   const AudioClipLibrary& clipLibrary) {
    // Destroys the effects of an earlier build, so pointers to them must not be kept across this
    // call.
    soundEffects.clear();
    for (std::size_t i = 0; i < data.soundEffects.size(); ++i) {
        const SoundEffectData& effectData = data.soundEffects[i];
        const std::string at = "/soundEffects/" + std::to_string(i);
        std::optional<ClipFault> fault;
        std::unique_ptr<SoundEffect> effect = effectData.kind == SoundEffectKind::Simple
                                                  ? BuildSimple(effectData, clipLibrary, at, fault)
                                                  : BuildAdvanced(effectData, clipLibrary, at, fault);
        // The fault decides, not the pointer: a builder can return an effect together with a
        // fault.
        if (fault) {
            soundEffects.clear();
            return DataError{std::string(fileName), fault->at, "expected " + fault->expected};
        }
        effect->soundEffectKey = effectData.soundEffectKey;
        soundEffects.push_back(std::move(effect));
    }
    return std::nullopt;
}

std::optional<DataError> SoundEffectLibrary::Load(const DataFolder& folder, std::string_view fileName,
                                                  const AudioClipLibrary& clipLibrary) {
    LoadResult<SoundEffectLibraryData> data = folder.Load<SoundEffectLibraryData>(fileName);
    // A failed read returns before Build clears the list, so effects already loaded stay.
    if (!data) return data.error();
    return Build(data.value(), fileName, clipLibrary);
}
