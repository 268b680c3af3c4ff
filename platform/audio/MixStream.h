#pragma once
// The hand-over between the game thread and a sound device's thread. The
// game publishes the whole voice state once per frame; the device renders
// from the newest state it could take. Neither side waits for long: the
// lock guards one copy of a few kilobytes, and the device only tries it,
// rendering on with the state it had when the game holds it at that moment.
// Rendering allocates nothing.
#include <mutex>
#include <span>

#include "platform/audio/detail/MixState.h"
#include "platform/audio/detail/VoiceMixer.h"

class MixStream {
public:
    explicit MixStream(int outputRate) : _mixer(outputRate) {}
    MixStream(const MixStream&) = delete;
    MixStream& operator=(const MixStream&) = delete;

    int outputRate() const { return _mixer.outputRate(); }
    // How many frames late a play is heard after the state that starts it is taken.
    std::size_t latencyFrames() const { return _mixer.latencyFrames(); }
    // Only while no device thread renders (before it starts).
    void SetOutputRate(int outputRate) { _mixer.SetOutputRate(outputRate); }

    // Game thread.
    void Publish(const MixState& state);
    // Device thread: fills `out` with out.size() / 2 interleaved stereo frames.
    void Render(std::span<float> out);

private:
    std::mutex _mutex;
    MixState _published;  // guarded by _mutex
    bool _fresh = false;  // guarded by _mutex
    MixState _taken;      // device thread only
    VoiceMixer _mixer;    // device thread only (after start)
};
