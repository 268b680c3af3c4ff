#pragma once
// Builds a short sound from sine tones and band-passed noise, each shaped by
// an envelope, lets it ring in a small room, and turns it into a clip.
// Deterministic: the same calls give the same samples (the noise is seeded).
// Used to make the built-in clips.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

class ClipSynth {
public:
    // A linear rise over `attack`, then an exponential fall that loses a
    // factor e every `decay` seconds. Times in seconds from the clip's start.
    struct Envelope {
        float start = 0.0f;
        float amplitude = 1.0f;
        float attack = 0.001f;
        float decay = 0.1f;
    };
    // A frequency that moves exponentially from `fromHz` to `toHz` over
    // `seconds`, then holds.
    struct Glide {
        float fromHz;
        float toHz;
        float seconds;
    };

    // A small room: `seconds` until the echo has fallen by 60 dB, `size`
    // from 0.2 (a box) to 1 (a room) sets how far apart the echoes are, and
    // `wet` is the echo's level against the dry sound. Higher echoes fade
    // faster, as in a room with soft walls.
    struct Room {
        float seconds = 0.4f;
        float size = 0.5f;
        float wet = 0.2f;
    };

    // `channels` 1 or 2.
    ClipSynth(float seconds, int sampleRate, int channels);
    // Frames of a clip of `seconds` at `sampleRate`, as the constructor makes it.
    static std::size_t FrameCount(float seconds, int sampleRate);

    // `pan` from -1 (left) to 1 (right); a mono clip ignores it.
    void AddTone(const Envelope& envelope, float hz, float pan = 0.0f);
    void AddGlidingTone(const Envelope& envelope, Glide glide);
    // White noise through a band-pass filter around the gliding centre; a
    // higher `q` makes a narrower band.
    void AddNoise(const Envelope& envelope, Glide centre, float q, float pan = 0.0f);

    // Adds the echo of everything added so far; call it last. In stereo the
    // two sides echo apart, so the tail sounds wide.
    void AddRoom(const Room& room);

    // Scales the loudest sample to `peak` and fades out the last 30 percent
    // of the clip, so it starts and ends in silence.
    AudioClip Finish(std::string name, float peak) const;
    // The same samples, interleaved when stereo, without making a clip.
    std::vector<float> FinishSamples(float peak) const;

private:
    // Calls `sample(t)` for each frame the envelope is audible and adds the
    // result, times the envelope, into both channels with the pan's gains.
    template <typename Sample>
    void Add(const Envelope& envelope, float pan, Sample&& sample);
    float GlideHz(const Glide& glide, float t) const;
    // The room's echo of `dry` for one side; `spread` frames lengthen each delay.
    std::vector<float> Echo(const std::vector<float>& dry, const Room& room, int spread) const;

    int _sampleRate;
    int _channels;
    std::vector<float> _left;
    std::vector<float> _right;  // empty for mono
    std::uint32_t _noiseSeed = 0x9e3779b9u;
};
