/*
 * Holds a group's level and turns the levels along its path into one linear gain.
 */
#include "platform/audio/AudioMixerGroup.h"

#include <algorithm>
#include <cmath>

// `_path` is built from `_name`, so `_name` must stay declared before it.
AudioMixerGroup::AudioMixerGroup(std::string name, AudioMixerGroup* parent, float volumeDecibels)
    : _name(std::move(name)),
      _path(parent ? parent->path() + "/" + _name : _name),
      _parent(parent),
      _authoredDecibels(ClampDecibels(volumeDecibels)) {}

void AudioMixerGroup::SetAuthoredVolume(float decibels) { _authoredDecibels = ClampDecibels(decibels); }

float AudioMixerGroup::EffectiveVolume() const {
    float gain = 1.0f;
    for (const AudioMixerGroup* group = this; group != nullptr; group = group->_parent) {
        gain *= DecibelsToGain(group->volumeDecibels());
    }
    return gain;
}

float AudioMixerGroup::ClampDecibels(float decibels) {
    // std::clamp would let NaN through.
    return std::isnan(decibels) ? 0.0f : std::clamp(decibels, silenceDecibels, loudestDecibels);
}

float AudioMixerGroup::DecibelsToGain(float decibels) {
    // The formula alone would give 0.0001 at -80 dB, not silence.
    if (decibels <= silenceDecibels) return 0.0f;
    return std::pow(10.0f, decibels / 20.0f);
}
