#pragma once
// The engine's clips by name: the built-in sounds (see
// detail/BuiltInClips.h for their names) and those the game adds. Clips are added, never
// removed or replaced, so a clip found here stays valid (and unchanged) as
// long as the library: sources and the sound device's thread hold plain
// pointers to them.
#include <map>
#include <string>
#include <string_view>

#include "platform/audio/AudioClip.h"

class Log;

class AudioClipLibrary {
public:
    explicit AudioClipLibrary(Log& log) : _log(log) {}

    // Adds the clip under its name. A name already taken, built-in names
    // included, keeps its first clip (logged) and that one is returned.
    const AudioClip& Add(AudioClip clip);
    // Null when no clip has this name. A built-in clip is made on its first
    // request, which takes a few milliseconds.
    const AudioClip* Find(std::string_view name) const;

private:
    Log& _log;
    std::map<std::string, AudioClip, std::less<>> _clips;
};
