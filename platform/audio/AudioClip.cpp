/*
 * Builds clips in two ways. Clips from given samples are checked in full and derive their frame
 * count from the data; clips made on first use state their frame count up front and hold a
 * generator that Make runs once. Both share the format check, and samples() goes through Make, so
 * a reader gets filled samples either way.
 */
#include "platform/audio/AudioClip.h"

#include <cmath>
#include <stdexcept>

namespace {

constexpr int minimumRate = 8000;
constexpr int maximumRate = 192000;

}  // namespace

namespace {

[[noreturn]] void RefuseClip(const std::string& name, const std::string& what) {
    throw std::invalid_argument("audio clip '" + name + "': " + what);
}

void CheckClipFormat(const std::string& name, int sampleRate, int channels) {
    if (sampleRate < minimumRate || sampleRate > maximumRate) {
        RefuseClip(name, "sample rate " + std::to_string(sampleRate) + " Hz; expected 8000 to 192000");
    }
    if (channels != 1 && channels != 2) RefuseClip(name, std::to_string(channels) + " channels; expected 1 or 2");
}

}  // namespace

// For deferred clips: _samples stays empty until Make, so the stated count is all there is to
// check.
AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::size_t frameCount)
    : _name(std::move(name)), _sampleRate(sampleRate), _channels(channels), _frameCount(frameCount) {
    CheckClipFormat(_name, _sampleRate, _channels);
    if (_frameCount == 0) RefuseClip(_name, "no samples");
}

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples)
    : _name(std::move(name)),
      _sampleRate(sampleRate),
      _channels(channels),
      _frameCount(0),
      _samples(std::move(samples)) {
    // Must come before the modulo and division below, which need a channel count other than 0.
    CheckClipFormat(_name, _sampleRate, _channels);
    if (_samples.empty()) RefuseClip(_name, "no samples");
    // Only stereo can fail here: 5 samples leave one over, while any count divides by 1.
    if (_samples.size() % static_cast<std::size_t>(_channels) != 0) {
        RefuseClip(_name, std::to_string(_samples.size()) + " samples do not make whole stereo frames");
    }
    for (std::size_t i = 0; i < _samples.size(); ++i) {
        if (!std::isfinite(_samples[i])) RefuseClip(_name, "sample " + std::to_string(i) + " is not a finite number");
    }
    // Samples per channel: 96000 stereo samples are 48000 frames.
    _frameCount = _samples.size() / static_cast<std::size_t>(_channels);
}

AudioClip AudioClip::MadeOnFirstUse(std::string name, int sampleRate, int channels, std::size_t frameCount,
                                    std::function<std::vector<float>()> make) {
    AudioClip clip(std::move(name), sampleRate, channels, frameCount);
    // Held through a pointer because a once_flag can be neither copied nor moved, while the clip
    // itself must stay movable.
    clip._deferred = std::make_unique<Deferred>();
    clip._deferred->make = std::move(make);
    return clip;
}

std::span<const float> AudioClip::samples() const {
    Make();
    return _samples;
}

void AudioClip::Make() const {
    if (!_deferred) return;
    // Threads that arrive during the first call wait until the samples are written. If the
    // generator throws, the flag stays unset and the next call tries again.
    std::call_once(_deferred->made, [this] { _samples = _deferred->make(); });
}

AudioClip AudioClip::FromFloat(std::string name, int sampleRate, int channels, std::span<const float> samples) {
    return AudioClip(std::move(name), sampleRate, channels, std::vector<float>(samples.begin(), samples.end()));
}

AudioClip AudioClip::FromInt16(std::string name, int sampleRate, int channels, std::span<const std::int16_t> samples) {
    std::vector<float> converted(samples.size());
    // Dividing by 32768 maps -32768 to exactly -1 and 16384 to 0.5; the top value, 32767, lands
    // just below 1.
    for (std::size_t i = 0; i < samples.size(); ++i) converted[i] = static_cast<float>(samples[i]) / 32768.0f;
    return AudioClip(std::move(name), sampleRate, channels, std::move(converted));
}
