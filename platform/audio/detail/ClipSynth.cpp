/*
 * Sums sine tones and filtered noise into one float buffer per channel, then converts the result
 * to a clip. The adding methods differ in their source: each hands Add a generator that keeps its
 * own running state, and Add supplies the envelope, the pan and the summing. Noise layers also
 * advance a shared seed, so changing their order changes the samples. Finish only reads the
 * buffers, so the scaling and the fade affect the clip it returns and not the layers.
 */
#include "platform/audio/detail/ClipSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr float twoPi = 2.0f * std::numbers::pi_v<float>;
// An envelope below this share of its amplitude is left out.
constexpr float inaudible = 1e-4f;
// The last part of every clip fades out, so ringing tones end smoothly.
constexpr float endFadeShare = 0.3f;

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

ClipSynth::ClipSynth(float seconds, int sampleRate, int channels)
    : _sampleRate(sampleRate), _channels(channels) {
    const auto frames = static_cast<std::size_t>(std::ceil(seconds * sampleRate));
    _left.assign(frames, 0.0f);
    if (channels == 2) _right.assign(frames, 0.0f);
}

template <typename Sample>
void ClipSynth::Add(const Envelope& envelope, float pan, Sample&& sample) {
    // Maps the pan to an angle from 0 to pi/2, so the squares of the two gains add up to 1 and
    // loudness stays even across the stereo field. Pan 0 gives about 0.707 on both sides; -0.35
    // gives about 0.87 left and 0.49 right.
    const float angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * std::numbers::pi_v<float> / 4.0f;
    const float leftGain = _channels == 2 ? std::cos(angle) : 1.0f;
    const float rightGain = std::sin(angle);
    const float rate = static_cast<float>(_sampleRate);
    // At least one frame, so that the division in the attack is defined.
    const float attackFrames = std::max(1.0f, envelope.attack * rate);
    const float fall = std::exp(-1.0f / (envelope.decay * rate));  // per frame
    // The start must not be negative, since it becomes an unsigned index. One past the clip's end
    // adds nothing.
    const auto first = static_cast<std::size_t>(envelope.start * rate);
    float level = 1.0f;
    for (std::size_t frame = first; frame < _left.size(); ++frame) {
        const auto sinceStart = static_cast<float>(frame - first);
        float shape;
        if (sinceStart < attackFrames) {
            shape = sinceStart / attackFrames;
        } else {
            shape = level;
            level *= fall;
            // Reached after about 9.2 decay times, as ln(10000) is 9.21; the rest of the clip
            // needs no work.
            if (level < inaudible) break;
        }
        const float value = envelope.amplitude * shape * sample(sinceStart / rate);
        _left[frame] += value * leftGain;
        if (_channels == 2) _right[frame] += value * rightGain;
    }
}

void ClipSynth::AddTone(const Envelope& envelope, float hz, float pan) {
    // A unit phasor turned by one step per frame: a sine without calling sin.
    const double step = 2.0 * std::numbers::pi * hz / _sampleRate;
    const double turnCos = std::cos(step);
    const double turnSin = std::sin(step);
    // Doubles keep the phasor's length from drifting noticeably over tens of thousands of turns.
    // It starts at angle 0, so the first sample is 0.
    double x = 1.0;
    double y = 0.0;
    Add(envelope, pan, [&](float) {
        const auto value = static_cast<float>(y);
        const double turned = x * turnCos - y * turnSin;
        y = x * turnSin + y * turnCos;
        x = turned;
        return value;
    });
}

void ClipSynth::AddGlidingTone(const Envelope& envelope, Glide glide) {
    const float perSecond = twoPi / static_cast<float>(_sampleRate);
    float phase = 0.0f;
    Add(envelope, 0.0f, [&](float t) {
        const float value = std::sin(phase);
        // Summing the phase keeps the wave continuous while the pitch moves. Wrapping it keeps the
        // value small, where a float is still precise.
        phase = std::fmod(phase + GlideHz(glide, t) * perSecond, twoPi);
        return value;
    });
}

void ClipSynth::AddNoise(const Envelope& envelope, Glide centre, float q) {
    // Band-pass from a state-variable filter in trapezoidal form, which stays
    // stable while its centre moves; scaled to unit gain at the centre.
    const float damping = 1.0f / q;
    // The tangent below grows without bound as the centre nears half the sample rate. At 48000 Hz
    // the centre stops at 21600 Hz.
    const float nyquistGuard = 0.45f * static_cast<float>(_sampleRate);
    float state1 = 0.0f;
    float state2 = 0.0f;
    std::uint32_t noise = _noiseSeed;
    _noiseSeed = _noiseSeed * 1664525u + 1013904223u;  // the next band gets other noise
    Add(envelope, 0.0f, [&](float t) {
        const float hz = std::min(GlideHz(centre, t), nyquistGuard);
        const float g = std::tan(std::numbers::pi_v<float> * hz / static_cast<float>(_sampleRate));
        const float a1 = 1.0f / (1.0f + g * (g + damping));
        const float a2 = g * a1;
        const float a3 = g * a2;
        const float v3 = NextNoise(noise) - state2;
        const float v1 = a1 * state1 + a2 * v3;
        const float v2 = state2 + a2 * state1 + a3 * v3;
        state1 = 2.0f * v1 - state1;
        state2 = 2.0f * v2 - state2;
        // v1 is the band-pass output, whose gain at the centre is q; multiplying by 1/q brings it
        // to 1.
        return damping * v1;
    });
}

float ClipSynth::GlideHz(const Glide& glide, float t) const {
    if (glide.seconds <= 0.0f || t >= glide.seconds) return glide.toHz;
    // Equal times give equal frequency ratios: from 170 to 48 Hz over 0.22 s, the halfway point is
    // about 90 Hz, not 109.
    return glide.fromHz * std::pow(glide.toHz / glide.fromHz, t / glide.seconds);
}

AudioClip ClipSynth::Finish(std::string name, float peak) const {
    float loudest = 0.0f;
    for (float sample : _left) loudest = std::max(loudest, std::abs(sample));
    for (float sample : _right) loudest = std::max(loudest, std::abs(sample));
    // One scale for both channels keeps the stereo balance, and a silent clip avoids a division by
    // zero. The peak is measured before the fade, so a loudest sample inside the fade ends up
    // below it.
    const float scale = loudest > 0.0f ? peak / loudest : 0.0f;

    const std::size_t frames = _left.size();
    // Of 1000 frames the last 300 fade: frame 849 has half the gain and frame 999 has none.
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
    return AudioClip::FromFloat(std::move(name), _sampleRate, _channels, samples);
}
