#pragma once
// Every sound effect of the game, built from the designer's sound library
// (SoundEffectData.h) with its clips taken from the engine's clip library.
// The effects live as long as the library, which the scene's designer data
// keeps for as long as any scene built from it; it neither moves once
// handed to an audio manager nor copies.
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/data/Data.h"
#include "presentation/SoundEffect.h"
#include "presentation/SoundEffectData.h"

class AudioClipLibrary;

class SoundEffectLibrary {
public:
    std::vector<std::unique_ptr<SoundEffect>> soundEffects;

    // Builds the effects of `data`, read from `fileName` (named in faults).
    // Beyond the field lists' checks: each clip name is one the clip library
    // has; a Simple effect has a clip and neither clips nor dontRepeatClips;
    // an Advanced effect has at least one clip in clips and no clip. The
    // first fault is returned with its JSON path; the library is then empty.
    std::optional<DataError> Build(const SoundEffectLibraryData& data, std::string_view fileName,
                                   const AudioClipLibrary& clipLibrary);
    // Reads `fileName` from the folder and builds it.
    std::optional<DataError> Load(const DataFolder& folder, std::string_view fileName,
                                  const AudioClipLibrary& clipLibrary);
};
