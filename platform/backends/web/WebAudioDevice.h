#pragma once
// The browser's sound output: a Web Audio context whose script processor
// pulls the engine's mix, 1024 stereo frames at a time at the context's
// rate, on the page's one thread. Browsers start sound only after a
// gesture, so the context is resumed by the first touch, click or key.
// Make it after the engine and let it go before the engine does: it
// attaches itself to the engine's audio and detaches when it goes. Without
// Web Audio it logs why, once, and the game runs silent.
#include <vector>

#include "platform/audio/AudioDevice.h"

class AudioService;
class Log;

class WebAudioDevice : public AudioDevice {
public:
    WebAudioDevice(AudioService& audio, Log& log);
    ~WebAudioDevice() override;
    WebAudioDevice(const WebAudioDevice&) = delete;
    WebAudioDevice& operator=(const WebAudioDevice&) = delete;

    bool IsOpen() const { return _open; }

    int sampleRate() const override { return _sampleRate; }
    // The mix already holds every play; nothing more to do.
    void OnPlay(const AudioPlay&) override {}

    // The page's audio callback: the next `frames` interleaved stereo frames
    // of the mix, valid until the next call.
    const float* Render(int frames);

private:
    AudioService& _audio;
    bool _open = false;
    int _sampleRate = 48000;
    std::vector<float> _buffer;
};
