#include "platform/audio/detail/ClipSynth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace {

// A sound below this level (-80 dB of full scale) is left out: the long
// tails of quiet partials cost the most to make and are never heard.
constexpr float inaudible = 1e-4f;
// The last part of every clip fades out, so ringing tones end smoothly.
constexpr float endFadeShare = 0.3f;

// One turn of a sine in a table, read with a 32-bit phase (a whole turn is
// 2^32) and linear interpolation: within 3e-7 of sin, and with no chain of
// floating-point steps from one frame to the next, several times faster
// than a turning phasor. Made once per process.
constexpr int sineBits = 12;
constexpr std::uint32_t sineSize = 1u << sineBits;

const std::array<float, sineSize + 1>& SineTable() {
    static const std::array<float, sineSize + 1> table = [] {
        std::array<float, sineSize + 1> values{};
        for (std::uint32_t i = 0; i <= sineSize; ++i) {
            values[i] = static_cast<float>(std::sin(2.0 * std::numbers::pi * i / sineSize));
        }
        return values;
    }();
    return table;
}

float SineAt(const std::array<float, sineSize + 1>& table, std::uint32_t phase) {
    const std::uint32_t index = phase >> (32 - sineBits);
    constexpr int fractionBits = 32 - sineBits;
    const float fraction =
        static_cast<float>(phase & ((1u << fractionBits) - 1u)) * (1.0f / static_cast<float>(1u << fractionBits));
    return table[index] + (table[index + 1] - table[index]) * fraction;
}

// Phase steps per frame for `hz`.
std::uint32_t PhaseStep(double hz, int sampleRate) {
    return static_cast<std::uint32_t>(std::llround(hz / sampleRate * 4294967296.0) & 0xffffffffll);
}

// xorshift32: uniform in [-1, 1].
float NextNoise(std::uint32_t& state) {
    // Zero would map to itself and give -1 forever; from any other state these shifts never reach
    // zero.
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state) / 2147483648.0f - 1.0f;
}

}  // namespace

std::size_t ClipSynth::FrameCount(float seconds, int sampleRate) {
    return static_cast<std::size_t>(std::ceil(seconds * static_cast<float>(sampleRate)));
}

ClipSynth::ClipSynth(float seconds, int sampleRate, int channels) : _sampleRate(sampleRate), _channels(channels) {
    const std::size_t frames = FrameCount(seconds, sampleRate);
    _left.assign(frames, 0.0f);
    if (channels == 2) _right.assign(frames, 0.0f);
}

template <typename Sample>
void ClipSynth::Add(const Envelope& envelope, float pan, Sample&& sample) {
    const float angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * std::numbers::pi_v<float> / 4.0f;
    const float leftGain = _channels == 2 ? std::cos(angle) : 1.0f;
    const float rightGain = std::sin(angle);
    const float rate = static_cast<float>(_sampleRate);
    const float attackFrames = std::max(1.0f, envelope.attack * rate);
    const float fall = std::exp(-1.0f / (envelope.decay * rate));  // per frame
    const auto first = static_cast<std::size_t>(envelope.start * rate);
    const float quietLevel = envelope.amplitude > 0.0f ? inaudible / envelope.amplitude : 1.0f;
    const std::size_t end = _left.size();
    const auto put = [&](std::size_t frame, float shape) {
        const auto sinceStart = static_cast<float>(frame - first);
        const float value = envelope.amplitude * shape * sample(sinceStart / rate);
        _left[frame] += value * leftGain;
        if (_channels == 2) _right[frame] += value * rightGain;
    };
    // The rise, then the fall until it is too quiet to hear.
    const std::size_t attackEnd = std::min(end, first + static_cast<std::size_t>(std::ceil(attackFrames)));
    for (std::size_t frame = first; frame < attackEnd; ++frame) {
        put(frame, static_cast<float>(frame - first) / attackFrames);
    }
    float level = 1.0f;
    for (std::size_t frame = attackEnd; frame < end && level >= quietLevel; ++frame) {
        put(frame, level);
        level *= fall;
    }
}

void ClipSynth::AddTone(const Envelope& envelope, float hz, float pan) {
    const auto& table = SineTable();
    const std::uint32_t step = PhaseStep(hz, _sampleRate);
    std::uint32_t phase = 0;
    Add(envelope, pan, [&](float) {
        const float value = SineAt(table, phase);
        phase += step;  // wraps at a whole turn
        return value;
    });
}

void ClipSynth::AddGlidingTone(const Envelope& envelope, Glide glide) {
    const auto& table = SineTable();
    std::uint32_t phase = 0;
    Add(envelope, 0.0f, [&](float t) {
        const float value = SineAt(table, phase);
        phase += PhaseStep(GlideHz(glide, t), _sampleRate);
        return value;
    });
}

void ClipSynth::AddNoise(const Envelope& envelope, Glide centre, float q, float pan) {
    // Band-pass from a state-variable filter in trapezoidal form, which stays
    // stable while its centre moves; scaled to unit gain at the centre.
    const float damping = 1.0f / q;
    const float nyquistGuard = 0.45f * static_cast<float>(_sampleRate);
    float state1 = 0.0f;
    float state2 = 0.0f;
    std::uint32_t noise = _noiseSeed;
    _noiseSeed = _noiseSeed * 1664525u + 1013904223u;  // the next band gets other noise
    float filterHz = -1.0f;
    float a1 = 0.0f, a2 = 0.0f, a3 = 0.0f;
    Add(envelope, pan, [&](float t) {
        // The coefficients change only while the centre glides.
        if (const float hz = std::min(GlideHz(centre, t), nyquistGuard); hz != filterHz) {
            filterHz = hz;
            const float g = std::tan(std::numbers::pi_v<float> * hz / static_cast<float>(_sampleRate));
            a1 = 1.0f / (1.0f + g * (g + damping));
            a2 = g * a1;
            a3 = g * a2;
        }
        const float v3 = NextNoise(noise) - state2;
        const float v1 = a1 * state1 + a2 * v3;
        const float v2 = state2 + a2 * state1 + a3 * v3;
        state1 = 2.0f * v1 - state1;
        state2 = 2.0f * v2 - state2;
        return damping * v1;
    });
}

void ClipSynth::AddRoom(const Room& room) {
    std::vector<float> dry = _left;
    if (_channels == 2) {
        for (std::size_t frame = 0; frame < dry.size(); ++frame) dry[frame] = 0.5f * (_left[frame] + _right[frame]);
    }
    const std::vector<float> left = Echo(dry, room, 0);
    for (std::size_t frame = 0; frame < _left.size(); ++frame) _left[frame] += room.wet * left[frame];
    if (_channels == 1) return;
    const std::vector<float> right = Echo(dry, room, 23);
    for (std::size_t frame = 0; frame < _right.size(); ++frame) _right[frame] += room.wet * right[frame];
}

std::vector<float> ClipSynth::Echo(const std::vector<float>& dry, const Room& room, int spread) const {
    // Four damped feedback combs side by side, then two all-pass filters in
    // a row that smear their echoes into a tail. Delays in frames at 44.1 kHz.
    static constexpr int combDelays[] = {1116, 1188, 1277, 1356};
    static constexpr int allPassDelays[] = {556, 441};
    constexpr float damping = 0.35f;    // share of the high end each echo loses
    constexpr float allPassGain = 0.5f;
    const float rateScale = static_cast<float>(_sampleRate) / 44100.0f;
    const auto delayOf = [&](int frames, float size) {
        const float scaled = static_cast<float>(frames + spread) * rateScale * size;
        return std::max<std::size_t>(1, static_cast<std::size_t>(scaled));
    };
    std::vector<float> wet(dry.size(), 0.0f);
    for (int combDelay : combDelays) {
        const std::size_t delay = delayOf(combDelay, room.size);
        // Each pass round the loop loses 60 dB over `seconds`.
        const float feedback =
            std::pow(10.0f, -3.0f * static_cast<float>(delay) / (room.seconds * static_cast<float>(_sampleRate)));
        std::vector<float> line(delay, 0.0f);
        std::size_t at = 0;
        float low = 0.0f;
        for (std::size_t frame = 0; frame < dry.size(); ++frame) {
            const float out = line[at];
            low = out * (1.0f - damping) + low * damping;
            line[at] = dry[frame] + low * feedback;
            at = at + 1 == delay ? 0 : at + 1;
            wet[frame] += 0.25f * out;
        }
    }
    for (int allPassDelay : allPassDelays) {
        const std::size_t delay = delayOf(allPassDelay, 1.0f);
        std::vector<float> line(delay, 0.0f);
        std::size_t at = 0;
        for (float& sample : wet) {
            const float delayed = line[at];
            line[at] = sample + delayed * allPassGain;
            sample = delayed - sample * allPassGain;
            at = at + 1 == delay ? 0 : at + 1;
        }
    }
    return wet;
}

float ClipSynth::GlideHz(const Glide& glide, float t) const {
    if (glide.seconds <= 0.0f || t >= glide.seconds) return glide.toHz;
    // Equal times give equal frequency ratios: from 170 to 48 Hz over 0.22 s, the halfway point is
    // about 90 Hz, not 109.
    return glide.fromHz * std::pow(glide.toHz / glide.fromHz, t / glide.seconds);
}

AudioClip ClipSynth::Finish(std::string name, float peak) const {
    return AudioClip::FromFloat(std::move(name), _sampleRate, _channels, FinishSamples(peak));
}

std::vector<float> ClipSynth::FinishSamples(float peak) const {
    float loudest = 0.0f;
    for (float sample : _left) loudest = std::max(loudest, std::abs(sample));
    for (float sample : _right) loudest = std::max(loudest, std::abs(sample));
    const float scale = loudest > 0.0f ? peak / loudest : 0.0f;

    const std::size_t frames = _left.size();
    const auto fadeFrames = std::max<std::size_t>(1, static_cast<std::size_t>(endFadeShare * static_cast<float>(frames)));
    const std::size_t fadeStart = frames - fadeFrames;
    std::vector<float> samples(frames * static_cast<std::size_t>(_channels));
    for (std::size_t frame = 0; frame < frames; ++frame) {
        float gain = scale;
        if (frame >= fadeStart) {
            // Raised cosine from 1 down to 0 at the last frame.
            const float through = static_cast<float>(frame - fadeStart + 1) / static_cast<float>(fadeFrames);
            gain *= 0.5f + 0.5f * std::cos(std::numbers::pi_v<float> * through);
        }
        if (_channels == 1) {
            samples[frame] = _left[frame] * gain;
        } else {
            samples[2 * frame] = _left[frame] * gain;
            samples[2 * frame + 1] = _right[frame] * gain;
        }
    }
    return samples;
}
