/*
 * Adds and finds clips so that the first holder of a name keeps it, with built-in names refused to
 * added clips.
 */
#include "platform/audio/AudioClipLibrary.h"

#include "platform/audio/detail/BuiltInClips.h"

#include "platform/services/Log.h"

const AudioClip& AudioClipLibrary::Add(AudioClip clip) {
    if (const AudioClip* builtIn = FindBuiltInClip(clip.name())) {
        _log.Write("audio: '" + clip.name() + "' is a built-in clip; kept it");
        return *builtIn;
    }
    // Copied out first, so that the key does not depend on a clip being moved from in the same
    // call.
    std::string name = clip.name();
    auto [at, added] = _clips.try_emplace(std::move(name), std::move(clip));
    if (!added) _log.Write("audio: a clip named '" + at->first + "' exists already; kept the first");
    return at->second;
}

const AudioClip* AudioClipLibrary::Find(std::string_view name) const {
    auto at = _clips.find(name);
    return at == _clips.end() ? FindBuiltInClip(name) : &at->second;
}
