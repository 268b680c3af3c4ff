#pragma once
// The mixer: a tree of groups under "Master", found by path, and exposed
// parameters that drive a group's volume in decibels. Setting a parameter
// overrides the group's authored level; clearing it brings the authored
// level back. -80 dB (or less) is silence. Groups are never removed, so a
// group reference stays valid as long as the mixer.
#include <deque>
#include <map>
#include <string>
#include <string_view>

#include "platform/audio/AudioMixerGroup.h"

class Log;

class AudioMixer {
public:
    explicit AudioMixer(Log& log);
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // The root, authored at 0 dB; sources without an output group play here.
    AudioMixerGroup& master() { return _groups.front(); }

    // A new group under `parent`, at `volumeDecibels` (clamped to -80 ... 20).
    // A name that is empty or holds '/' is refused (logged) and `parent` is
    // returned; a name the parent already has returns that group, unchanged.
    AudioMixerGroup& AddGroup(AudioMixerGroup& parent, std::string name, float volumeDecibels = 0.0f);
    // The group at a full path such as "Master/FX"; null if there is none.
    AudioMixerGroup* FindGroup(std::string_view path);

    // Makes `parameter` drive the volume of `group`. Exposing a name again
    // moves it to the new group (the old group keeps its authored level).
    void ExposeVolume(std::string parameter, AudioMixerGroup& group);
    // Sets the parameter's group to `decibels` (clamped to -80 ... 20) until
    // cleared. Takes effect on the next frame's mix, and at once in the
    // group volume that new plays report. False (logged) for an unknown
    // parameter or a value that is not a number.
    bool SetParameter(std::string_view parameter, float decibels);
    // Back to the group's authored level. False (logged) for an unknown parameter.
    bool ClearParameter(std::string_view parameter);

private:
    AudioMixerGroup* FindParameterGroup(std::string_view parameter);

    Log& _log;
    std::deque<AudioMixerGroup> _groups;  // deque: adding keeps references valid
    std::map<std::string, AudioMixerGroup*, std::less<>> _parameters;
};
