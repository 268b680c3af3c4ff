/*
 * Keeps the group tree in one flat container and finds groups by comparing full paths. Exposed
 * parameters are names that point at groups: setting one writes the group's override, and clearing
 * one removes it.
 */
#include "platform/audio/AudioMixer.h"

#include <cmath>

#include "platform/services/Log.h"

// Master has to be the first group, because master() returns the front of the deque.
AudioMixer::AudioMixer(Log& log) : _log(log) { _groups.emplace_back("Master", nullptr, 0.0f); }

AudioMixerGroup& AudioMixer::AddGroup(AudioMixerGroup& parent, std::string name, float volumeDecibels) {
    if (name.empty() || name.find('/') != std::string::npos) {
        _log.Write("audio: a group name may not be empty or hold '/': '" + name + "'; using " + parent.path());
        return parent;
    }
    // Adding "FX" under "Master" looks for "Master/FX". On a match `volumeDecibels` is ignored.
    if (AudioMixerGroup* existing = FindGroup(parent.path() + "/" + name)) return *existing;
    return _groups.emplace_back(std::move(name), &parent, volumeDecibels);
}

AudioMixerGroup* AudioMixer::FindGroup(std::string_view path) {
    for (AudioMixerGroup& group : _groups) {
        if (group.path() == path) return &group;
    }
    return nullptr;
}

void AudioMixer::ExposeVolume(std::string parameter, AudioMixerGroup& group) {
    auto [at, added] = _parameters.try_emplace(std::move(parameter), &group);
    // Exposing a name again for the same group keeps the value that is set.
    if (added || at->second == &group) return;
    // After the move this parameter can no longer clear the old group's override, so it is dropped
    // here.
    at->second->_override.reset();
    at->second = &group;
}

bool AudioMixer::SetParameter(std::string_view parameter, float decibels) {
    AudioMixerGroup* group = FindParameterGroup(parameter);
    if (!group) return false;
    // Must come before the clamp, which would turn NaN into 0 dB.
    if (std::isnan(decibels)) {
        _log.Write("audio: parameter '" + std::string(parameter) + "' cannot be set to NaN; left as it was");
        return false;
    }
    group->_override = AudioMixerGroup::ClampDecibels(decibels);
    return true;
}

bool AudioMixer::ClearParameter(std::string_view parameter) {
    AudioMixerGroup* group = FindParameterGroup(parameter);
    if (!group) return false;
    group->_override.reset();
    return true;
}

AudioMixerGroup* AudioMixer::FindParameterGroup(std::string_view parameter) {
    auto at = _parameters.find(parameter);
    if (at == _parameters.end()) {
        _log.Write("audio: the mixer exposes no parameter '" + std::string(parameter) + "'");
        return nullptr;
    }
    return at->second;
}
