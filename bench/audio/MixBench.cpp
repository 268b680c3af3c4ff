// The sound device's callback, measured on the device-independent mix: CPU
// time to render 10 ms of 48 kHz stereo with 8 sources playing (the built-in
// clips, looping, five of them pitched), the game handing over a new state
// every other callback as it does at 60 frames per second. Side by side in
// the same run, the same 8 sources unpitched, so the cost of resampling at
// odd steps shows against the plain one-to-one walk. Heap allocations inside
// the callback are counted by replacing the global operator new.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <vector>

#include "platform/audio/AudioClipLibrary.h"
#include "platform/audio/MixStream.h"
#include "platform/services/Log.h"
#include "tests/alloc/AllocationCounter.h"

namespace {

constexpr int outputRate = 48000;
constexpr std::size_t framesPer10Ms = outputRate / 100;
constexpr int callbacksPerRound = 2000;  // 20 s of sound
constexpr int rounds = 9;

const char* const clipNames[8] = {"click", "tick", "impact", "chime", "level_complete", "whoosh", "clink", "knock"};
// Semitone steps and a fifth: what pitch levels and random pitch give.
constexpr std::array<float, 8> pitches = {1.0f, 1.0594631f, 1.0f, 0.9438743f, 1.0f, 1.1224622f, 1.4983071f, 1.0f};

double ThreadCpuMicroseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

MixState EightSources(AudioClipLibrary& clips, bool pitched) {
    MixState state;
    for (std::size_t i = 0; i < 8; ++i) {
        VoiceState& voice = state.voices[i];
        voice.clip = clips.Find(clipNames[i]);
        voice.playId = i + 1;
        voice.gain = 0.3f;
        voice.pitch = pitched ? pitches[i] : 1.0f;
        voice.loop = true;
        voice.playing = true;
    }
    return state;
}

// Microseconds of CPU per callback, averaged over one round.
double Round(MixStream& stream, MixState& state, std::vector<float>& out) {
    const double start = ThreadCpuMicroseconds();
    for (int callback = 0; callback < callbacksPerRound; ++callback) {
        if (callback % 2 == 0) {
            // A frame's small changes: the gains move, so the mix ramps.
            for (std::size_t i = 0; i < 8; ++i) state.voices[i].gain = 0.25f + 0.05f * static_cast<float>((callback / 2 + i) % 3);
            stream.Publish(state);
        }
        stream.Render(out);
    }
    return (ThreadCpuMicroseconds() - start) / callbacksPerRound;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main() {
    Log log(false);
    AudioClipLibrary clips(log);
    MixStream pitchedStream(outputRate);
    MixStream plainStream(outputRate);
    MixState pitched = EightSources(clips, true);
    MixState plain = EightSources(clips, false);
    std::vector<float> out(framesPer10Ms * 2);

    Round(pitchedStream, pitched, out);  // warm-up
    Round(plainStream, plain, out);
    std::vector<double> pitchedUs;
    std::vector<double> plainUs;
    pitchedUs.reserve(rounds);
    plainUs.reserve(rounds);
    allocation_counter::Start();
    for (int round = 0; round < rounds; ++round) {
        // Alternating, so drift on a shared machine hits both alike.
        pitchedUs.push_back(Round(pitchedStream, pitched, out));
        plainUs.push_back(Round(plainStream, plain, out));
    }
    const std::uint64_t allocations = allocation_counter::Stop();

    const double ours = Median(pitchedUs);
    const double peer = Median(plainUs);
    std::printf("figure audio_us_per_10ms %.2f us\n", ours);
    std::printf("figure audio_unpitched_us_per_10ms %.2f us\n", peer);
    std::printf("figure audio_pitched_vs_unpitched_ratio %.3f ratio\n", ours / peer);
    std::printf("figure audio_callback_allocations %llu count\n", static_cast<unsigned long long>(allocations));
}
