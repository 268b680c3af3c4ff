#pragma once
// What the game hands the sound device at the end of each frame: one record
// per voice slot, as plain values. Copied whole between the threads, so it
// holds no owning pointers; a clip pointer stays valid as long as the
// engine's clip library.
#include <array>
#include <cstddef>
#include <cstdint>

class AudioClip;

struct VoiceState {
    const AudioClip* clip = nullptr;
    std::uint64_t playId = 0;  // new with every play: the voice restarts from the beginning
    float gain = 0.0f;         // source volume times the effective volume of its group
    float pitch = 1.0f;        // playback rate: 2 is an octave up and twice as fast
    float startDelaySeconds = 0.0f;  // silence before the clip starts, from when the play is taken up
    bool loop = false;
    bool playing = false;
};

struct MixState {
    static constexpr std::size_t voiceCount = 64;
    std::array<VoiceState, voiceCount> voices{};
};
