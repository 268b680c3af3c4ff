#pragma once
// A sound as PCM samples: mono or stereo, at any common rate (44.1 kHz and
// 48 kHz are the usual ones); the mix resamples to the device's rate. Samples
// are kept as floats in [-1, 1], interleaved left/right for stereo. A clip
// never changes once made, so the sound device's thread may read it while
// the game runs.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

class AudioClip {
public:
    // Throw std::invalid_argument, naming the clip, for a rate outside
    // 8000 ... 192000 Hz, a channel count other than 1 or 2, no samples, a
    // sample count that is not a whole number of frames, or a sample that is
    // not a finite number.
    static AudioClip FromFloat(std::string name, int sampleRate, int channels, std::span<const float> samples);
    static AudioClip FromInt16(std::string name, int sampleRate, int channels, std::span<const std::int16_t> samples);

    const std::string& name() const { return _name; }
    int sampleRate() const { return _sampleRate; }
    int channels() const { return _channels; }
    std::size_t frameCount() const { return _samples.size() / static_cast<std::size_t>(_channels); }
    // At pitch 1.
    double lengthSeconds() const { return static_cast<double>(frameCount()) / _sampleRate; }
    // Interleaved when stereo. Valid as long as the clip.
    std::span<const float> samples() const { return _samples; }

private:
    AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples);

    std::string _name;
    int _sampleRate;
    int _channels;
    std::vector<float> _samples;
};
