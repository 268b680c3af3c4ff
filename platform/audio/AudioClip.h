#pragma once
// A sound as PCM samples: mono or stereo, at any common rate (44.1 kHz and
// 48 kHz are the usual ones); the mix resamples to the device's rate. Samples
// are kept as floats in [-1, 1], interleaved left/right for stereo. A clip
// never changes once made, so the sound device's thread may read it while
// the game runs. A clip made on first use (the built-in sounds) has its
// length from the start and its samples from the first Make.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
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
    // `make` gives frameCount frames of samples when the clip is first made,
    // and is trusted to (they are not checked). Throws as above for the rate,
    // channels or a frame count of 0.
    static AudioClip MadeOnFirstUse(std::string name, int sampleRate, int channels, std::size_t frameCount,
                                    std::function<std::vector<float>()> make);

    const std::string& name() const { return _name; }
    int sampleRate() const { return _sampleRate; }
    int channels() const { return _channels; }
    std::size_t frameCount() const { return _frameCount; }
    // At pitch 1.
    double lengthSeconds() const { return static_cast<double>(frameCount()) / _sampleRate; }
    // Interleaved when stereo. Valid as long as the clip. Makes a clip made
    // on first use, if it is not made yet.
    std::span<const float> samples() const;
    // Makes the samples of a clip made on first use (once, from any thread;
    // nothing for any other clip). The engine does it as a play begins, on
    // the game thread, so the sound device never waits for it.
    void Make() const;

private:
    AudioClip(std::string name, int sampleRate, int channels, std::size_t frameCount);
    AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples);

    struct Deferred {
        std::once_flag made;
        std::function<std::vector<float>()> make;
    };

    std::string _name;
    int _sampleRate;
    int _channels;
    std::size_t _frameCount;
    std::unique_ptr<Deferred> _deferred;  // null for a clip made at once
    mutable std::vector<float> _samples;  // written once, under _deferred->made
};
