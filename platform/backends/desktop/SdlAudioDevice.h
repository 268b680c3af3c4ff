#pragma once
// The desktop's sound output: an SDL2 audio device whose callback renders
// the engine's mix on SDL's audio thread, as 32-bit float stereo at 48 kHz
// (or the rate the device insists on) in buffers of about 10 ms. Make it
// after the engine and let it go before the engine does: it attaches itself
// to the engine's audio and detaches when it goes. Without a usable sound
// device it logs why, once, and the game runs silent.
#include <SDL.h>

#include "platform/audio/AudioDevice.h"

class AudioService;
class Log;

class SdlAudioDevice : public AudioDevice {
public:
    SdlAudioDevice(AudioService& audio, Log& log);
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    bool IsOpen() const { return _device != 0; }

    int sampleRate() const override { return _sampleRate; }
    // The mix already holds every play; nothing more to do.
    void OnPlay(const AudioPlay&) override {}

private:
    // SDL's audio thread: `stream` is the engine's MixStream.
    static void Fill(void* stream, Uint8* bytes, int length);

    AudioService& _audio;
    bool _subsystemStarted = false;
    SDL_AudioDeviceID _device = 0;
    int _sampleRate = 48000;
};
