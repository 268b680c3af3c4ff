/*
 * Builds clips from float or 16-bit samples. Both factories end in the private constructor, so its
 * checks apply to either kind of input, and a clip that passes has at least one whole frame and
 * only finite samples.
 */
#include "platform/audio/AudioClip.h"

#include <cmath>
#include <stdexcept>

namespace {

constexpr int minimumRate = 8000;
constexpr int maximumRate = 192000;

}  // namespace

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples)
    : _name(std::move(name)), _sampleRate(sampleRate), _channels(channels), _samples(std::move(samples)) {
    // Uses `_name` because the parameter `name` has already been moved from.
    auto fail = [&](const std::string& what) { throw std::invalid_argument("audio clip '" + _name + "': " + what); };
    if (_sampleRate < minimumRate || _sampleRate > maximumRate) {
        fail("sample rate " + std::to_string(_sampleRate) + " Hz; expected 8000 to 192000");
    }
    if (_channels != 1 && _channels != 2) fail(std::to_string(_channels) + " channels; expected 1 or 2");
    if (_samples.empty()) fail("no samples");
    // Relies on the channel check above, which rules out a division by zero. Mono always leaves
    // remainder 0, so the message can speak of stereo.
    if (_samples.size() % static_cast<std::size_t>(_channels) != 0) {
        fail(std::to_string(_samples.size()) + " samples do not make whole stereo frames");
    }
    for (std::size_t i = 0; i < _samples.size(); ++i) {
        if (!std::isfinite(_samples[i])) fail("sample " + std::to_string(i) + " is not a finite number");
    }
}

AudioClip AudioClip::FromFloat(std::string name, int sampleRate, int channels, std::span<const float> samples) {
    return AudioClip(std::move(name), sampleRate, channels, std::vector<float>(samples.begin(), samples.end()));
}

AudioClip AudioClip::FromInt16(std::string name, int sampleRate, int channels, std::span<const std::int16_t> samples) {
    std::vector<float> converted(samples.size());
    // Maps -32768 to exactly -1 and 32767 to just under 1, so the result stays within [-1, 1].
    for (std::size_t i = 0; i < samples.size(); ++i) converted[i] = static_cast<float>(samples[i]) / 32768.0f;
    return AudioClip(std::move(name), sampleRate, channels, std::move(converted));
}
