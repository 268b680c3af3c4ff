/*
 * Turns voice states into sound: Apply folds a new state into the voice slots, and Render later
 * advances their playheads, sums them into one zeroed buffer and passes that through the limiter.
 * Each slot has two playheads, so a sound that is ending can fade while its replacement already
 * plays. Both run through the same resampling loop, which carries a playhead's place from one
 * buffer to the next.
 */
#include "platform/audio/detail/VoiceMixer.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"

namespace {

// Adds `frames` frames of the playhead's clip into `out` (interleaved
// stereo), the gain moving by `gainStep` per frame. A mono clip plays on
// both sides. False when a clip that does not loop ran out.
template <int Channels>
bool MixInto(const AudioClip& clip, double& position, double step, bool loop, float gain, float gainStep, float* out,
             std::size_t frames) {
    const float* samples = clip.samples().data();
    const std::size_t count = clip.frameCount();
    const double end = static_cast<double>(count);
    double at = position;
    for (std::size_t i = 0; i < frames; ++i) {
        // Truncating picks the frame and the remainder sets the blend: at 2.25 the value lies a
        // quarter of the way from frame 2 to frame 3.
        const auto index = static_cast<std::size_t>(at);
        const auto fraction = static_cast<float>(at - static_cast<double>(index));
        // Past the last frame a loop reads its first one; a single play holds its last.
        const std::size_t next = index + 1 < count ? index + 1 : (loop ? 0 : index);
        if constexpr (Channels == 1) {
            const float a = samples[index];
            const float value = (a + (samples[next] - a) * fraction) * gain;
            out[2 * i] += value;
            out[2 * i + 1] += value;
        } else {
            const float left = samples[2 * index];
            const float right = samples[2 * index + 1];
            out[2 * i] += (left + (samples[2 * next] - left) * fraction) * gain;
            out[2 * i + 1] += (right + (samples[2 * next + 1] - right) * fraction) * gain;
        }
        gain += gainStep;
        at += step;
        if (at >= end) {
            // `position` is left unwritten here, which is fine because RenderVoice drops the clip
            // on false.
            if (!loop) return false;
            // A remainder rather than one subtraction, since a step may be longer than the clip:
            // with 4 frames, 3.5 plus a step of 9 gives 12.5, which wraps to 0.5.
            at = std::fmod(at, end);
        }
    }
    position = at;
    return true;
}

bool MixPlayhead(const AudioClip& clip, double& position, double step, bool loop, float gain, float gainStep,
                 float* out, std::size_t frames) {
    if (clip.channels() == 1) return MixInto<1>(clip, position, step, loop, gain, gainStep, out, frames);
    return MixInto<2>(clip, position, step, loop, gain, gainStep, out, frames);
}

}  // namespace

VoiceMixer::VoiceMixer(int outputRate) : _limiter(outputRate) { SetOutputRate(outputRate); }

void VoiceMixer::SetOutputRate(int outputRate) {
    _outputRate = outputRate;
    _limiter.SetOutputRate(outputRate);
    // Rounded up, so 44100 Hz gives 221 frames for 220.5, and a positive rate gives at least one.
    // RenderVoice divides by this count.
    _fadeFrames = static_cast<std::size_t>(std::ceil(fadeSeconds * outputRate));
}

void VoiceMixer::Apply(const MixState& state) {
    for (std::size_t i = 0; i < _voices.size(); ++i) {
        const VoiceState& wanted = state.voices[i];
        Voice& voice = _voices[i];
        // Both ids begin at 0, so an untouched slot starts nothing. A clip that has ended or been
        // stopped stays silent until a new id arrives, even if the state still says playing.
        if (wanted.playId != voice.playId) {
            voice.playId = wanted.playId;
            // Must come before the new playhead is set, because it moves the old one out of
            // `current`.
            FadeOut(voice);
            if (wanted.playing && wanted.clip) {
                const auto wait = static_cast<std::size_t>(std::lround(wanted.startDelaySeconds * _outputRate));
                // Starts at the wanted gain, so a new sound has no ramp in its first buffer.
                voice.current = Playhead{wanted.clip, 0.0, 1.0, wanted.gain, wanted.loop, wait};
            }
        } else if (!wanted.playing) {
            FadeOut(voice);
        }
        if (voice.current.clip) {
            voice.targetGain = wanted.gain;
            voice.current.loop = wanted.loop;
            SetStep(voice.current, wanted.pitch);
        }
    }
}

void VoiceMixer::FadeOut(Voice& voice) {
    if (!voice.current.clip) return;
    if (voice.current.waitFrames > 0) {  // not heard yet: nothing to fade
        voice.current.clip = nullptr;
        return;
    }
    // The copy keeps place, step and gain, so the fade carries on where the sound was; later
    // states no longer reach it.
    voice.fading = voice.current;
    voice.fadeFramesLeft = _fadeFrames;
    voice.current.clip = nullptr;
}

void VoiceMixer::SetStep(Playhead& playhead, float pitch) const {
    // A 22050 Hz clip at pitch 2 on a 44100 Hz output moves 2 * 22050 / 44100 = 1 clip frame per
    // output frame.
    playhead.step = static_cast<double>(pitch) * playhead.clip->sampleRate() / _outputRate;
}

void VoiceMixer::Render(std::span<float> out) {
    std::fill(out.begin(), out.end(), 0.0f);
    const std::size_t frames = out.size() / 2;
    for (Voice& voice : _voices) RenderVoice(voice, out.data(), frames);
    _limiter.Process(out);
}

void VoiceMixer::RenderVoice(Voice& voice, float* out, std::size_t frames) {
    if (Playhead& fading = voice.fading; fading.clip) {
        const std::size_t length = std::min(frames, voice.fadeFramesLeft);
        // Worked out again for each buffer, yet the slope stays even: 0.6 over 240 frames falls
        // 0.0025 a frame, and after 80 frames 0.4 over 160 is the same.
        const float gainStep = -fading.gain / static_cast<float>(voice.fadeFramesLeft);
        const bool more =
            MixPlayhead(*fading.clip, fading.position, fading.step, fading.loop, fading.gain, gainStep, out, length);
        fading.gain += gainStep * static_cast<float>(length);
        voice.fadeFramesLeft -= length;
        if (!more || voice.fadeFramesLeft == 0) fading.clip = nullptr;
    }
    // The strict comparison leaves at least one frame to divide the ramp by. With 600 frames to
    // wait and buffers of 512, the first only lowers the wait to 88, and the second starts the
    // clip at its frame 88.
    if (Playhead& current = voice.current; current.clip && frames > current.waitFrames) {
        const std::size_t wait = current.waitFrames;
        current.waitFrames = 0;
        const float gainStep = (voice.targetGain - current.gain) / static_cast<float>(frames - wait);
        if (!MixPlayhead(*current.clip, current.position, current.step, current.loop, current.gain, gainStep,
                         out + 2 * wait, frames - wait)) {
            current.clip = nullptr;
        }
        // Set outright, so rounding in the summed steps does not carry into the next buffer.
        current.gain = voice.targetGain;
    } else if (current.clip) {
        current.waitFrames -= frames;
    }
}
