#pragma once
// The mixing core: renders the voices of a MixState into interleaved stereo
// floats at the output rate, resampling each clip by linear interpolation
// (pitch and clip rate together set the step through the clip). It knows no
// device or thread; MixStream runs it on the device's thread, benchmarks and
// tests run it directly. The sum goes through a limiter, so however many
// voices play at once the output stays below full scale. Nothing is
// allocated after construction.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/audio/detail/Limiter.h"
#include "platform/audio/detail/MixState.h"

class VoiceMixer {
public:
    explicit VoiceMixer(int outputRate);

    int outputRate() const { return _outputRate; }
    // Frames between a sample being mixed and leaving Render (the limiter's look-ahead).
    std::size_t latencyFrames() const { return _limiter.lookaheadFrames(); }
    // Voices keep their places in their clips; only their steps change.
    void SetOutputRate(int outputRate);

    // Takes the game's newest state. A voice whose play id changed starts
    // its clip from the beginning once its start delay has passed; what it
    // played before, like a stopped voice, fades out over a few milliseconds
    // rather than cutting off with a click. Gain changes ramp over the next
    // rendered buffer.
    void Apply(const MixState& state);

    // Fills `out` with out.size() / 2 stereo frames, each sample within
    // Limiter::ceiling (-1 dBFS).
    void Render(std::span<float> out);

    // Length of the fade that ends a stopped or restarted sound.
    static constexpr double fadeSeconds = 0.005;

private:
    // A place in a clip and how fast it moves; silent while `clip` is null.
    struct Playhead {
        const AudioClip* clip = nullptr;
        double position = 0.0;  // in clip frames
        double step = 1.0;      // clip frames per output frame
        float gain = 0.0f;      // at the start of the next buffer
        bool loop = false;
        std::size_t waitFrames = 0;  // output frames of silence before the clip starts
    };
    struct Voice {
        std::uint64_t playId = 0;
        Playhead current;
        float targetGain = 0.0f;
        Playhead fading;
        std::size_t fadeFramesLeft = 0;
    };

    void FadeOut(Voice& voice);
    void SetStep(Playhead& playhead, float pitch) const;
    void RenderVoice(Voice& voice, float* out, std::size_t frames);

    int _outputRate;
    std::size_t _fadeFrames;
    std::array<Voice, MixState::voiceCount> _voices{};
    Limiter _limiter;
};
