#pragma once
// The engine's sound: the mixer, the clip library (with the built-in
// clips), and the state of every source that has played, handed to
// the sound device at the end of each frame. With no device attached
// nothing is heard, yet sources still play and finish in real time.
//
// Plays of one clip begun in the same frame would start at the same
// sample and sound as one louder, phasey sound; so the second starts
// sameClipSpreadSeconds after the first, the third twice that, and so on
// up to sameClipSpreadSteps plays, after which the offsets begin again.
#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/audio/AudioClipLibrary.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/MixStream.h"
#include "platform/audio/detail/MixState.h"

class AudioClip;
class AudioDevice;
class AudioSource;
class Log;

class AudioService {
public:
    explicit AudioService(Log& log);
    AudioService(const AudioService&) = delete;
    AudioService& operator=(const AudioService&) = delete;

    AudioMixer& mixer() { return _mixer; }
    AudioClipLibrary& clips() { return _clips; }
    // What a sound device renders from, on its own thread. Valid as long as the service.
    MixStream& stream() { return _stream; }

    // One device at a time; attaching sets the mix to the device's rate, so
    // attach before the device's thread starts. A device detaches before it
    // goes, and before the service goes.
    void AttachDevice(AudioDevice& device);
    void DetachDevice(AudioDevice& device);

    // Engine, at the end of each frame: moves the sources on through their
    // clips by the frame's real seconds and hands the state to the device.
    void EndFrame(float realSeconds);

    static constexpr float sameClipSpreadSeconds = 0.012f;
    static constexpr int sameClipSpreadSteps = 6;

private:
    friend class AudioSource;

    // A source's place in the mix while it exists.
    struct Slot {
        AudioSource* source = nullptr;
        const AudioClip* clip = nullptr;  // the clip of the latest play
        std::uint64_t playId = 0;
        float startDelaySeconds = 0.0f;  // of the latest play
        float waitSeconds = 0.0f;        // of that delay still to pass
        double position = 0.0;  // clip frames played, as the game counts them
        bool playing = false;   // until stopped or, unless looping, played through
        bool stopped = true;    // by Stop: the device cuts the sound short
    };

    void Play(AudioSource& source);
    void Stop(std::size_t slot);
    bool IsPlaying(std::size_t slot) const { return _slots[slot].playing; }
    void Release(std::size_t slot);
    bool TakeSlot(AudioSource& source);
    AudioMixerGroup& OutputOf(const AudioSource& source);
    static void Advance(Slot& slot, float pitch, bool loop, float realSeconds);
    // The start delay of a new play of `clip` in this frame.
    float SpreadPlay(const AudioClip& clip);

    Log& _log;
    AudioMixer _mixer;
    AudioClipLibrary _clips;
    MixStream _stream;
    AudioDevice* _device = nullptr;
    std::array<Slot, MixState::voiceCount> _slots{};
    MixState _state;
    std::uint64_t _lastPlayId = 0;
    // The clips played in this frame and how often; cleared at its end.
    struct FramePlays {
        const AudioClip* clip = nullptr;
        int count = 0;
    };
    std::array<FramePlays, MixState::voiceCount> _framePlays{};
    std::size_t _framePlayCount = 0;
};
