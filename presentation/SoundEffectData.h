#pragma once
// How the sound library is written (sounds.json): one record per effect,
// in library order. A Simple effect names one clip of the engine's clip
// library in "clip"; an Advanced one names one or more in "clips". The
// clip names are checked when SoundEffectLibrary builds the effects.
//
//     {"soundEffects": [
//         {"kind": "Simple", "soundEffectKey": "Tick", "clip": "tick", "volume": 0.6},
//         {"kind": "Advanced", "soundEffectKey": "Coin", "clips": ["clink", "knock"], "dontRepeatClips": true}]}
#include <span>
#include <string>
#include <vector>

#include "platform/data/Data.h"
#include "presentation/SoundEffectKey.h"

enum class SoundEffectKind { Simple, Advanced };

inline std::span<const EnumName<SoundEffectKind>> EnumNamesOf(TypeTag<SoundEffectKind>) {
    static constexpr EnumName<SoundEffectKind> names[] = {
        {"Simple", SoundEffectKind::Simple},
        {"Advanced", SoundEffectKind::Advanced},
    };
    return names;
}

struct SoundEffectData {
    SoundEffectKind kind = SoundEffectKind::Simple;
    SoundEffectKey soundEffectKey = SoundEffectKey::None;
    std::string clip;                // Simple only
    std::vector<std::string> clips;  // Advanced only
    bool loop = false;
    bool neverInterrupt = false;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool randomizePitch = false;
    float randomizationAmount = 0.04f;
    bool dontRepeatClips = false;  // Advanced only
};

inline const FieldList<SoundEffectData>& FieldsOf(TypeTag<SoundEffectData>) {
    static const FieldList<SoundEffectData> fields{
        Required("kind", &SoundEffectData::kind),
        Required("soundEffectKey", &SoundEffectData::soundEffectKey),
        Optional("clip", &SoundEffectData::clip),
        Optional("clips", &SoundEffectData::clips),
        Optional("loop", &SoundEffectData::loop),
        Optional("neverInterrupt", &SoundEffectData::neverInterrupt),
        Optional("volume", &SoundEffectData::volume, InRange{0, 1}),
        Optional("pitch", &SoundEffectData::pitch, InRange{0.0625, 16}),
        Optional("randomizePitch", &SoundEffectData::randomizePitch),
        Optional("randomizationAmount", &SoundEffectData::randomizationAmount, InRange{0, 1}),
        Optional("dontRepeatClips", &SoundEffectData::dontRepeatClips),
    };
    return fields;
}

struct SoundEffectLibraryData {
    std::vector<SoundEffectData> soundEffects;
};

inline const FieldList<SoundEffectLibraryData>& FieldsOf(TypeTag<SoundEffectLibraryData>) {
    static const FieldList<SoundEffectLibraryData> fields{
        Required("soundEffects", &SoundEffectLibraryData::soundEffects),
    };
    return fields;
}
