#pragma once
// The browser's sound output: a Web Audio context that plays the engine's
// mix at the context's rate. The mix is rendered on the page's one thread,
// where the game publishes it; where the browser has audio worklets, a
// worklet plays it on the browser's sound thread from a short queue of
// blocks posted to it (a few hundredths of a second), and asks for a block
// each time it has played one, so no memory is shared with it and the page
// needs no cross-origin isolation. Elsewhere a script processor, which runs
// on the page's thread, pulls the mix block by block. Browsers start sound
// only after a gesture, so the context is resumed by the first touch, click
// or key; it is suspended while the page is hidden, and goes on when it
// shows again. Make it after the engine and let it go before the engine
// does: it attaches itself to the engine's audio and detaches when it goes.
// Without Web Audio it logs why, once, and the game runs silent.
#include <cstdint>
#include <vector>

#include "platform/audio/AudioDevice.h"

class AudioService;
class Log;

class WebAudioDevice : public AudioDevice {
public:
    // How the mix reaches the speakers.
    enum class Output { None, Starting, Worklet, ScriptProcessor };

    WebAudioDevice(AudioService& audio, Log& log);
    ~WebAudioDevice() override;
    WebAudioDevice(const WebAudioDevice&) = delete;
    WebAudioDevice& operator=(const WebAudioDevice&) = delete;

    bool IsOpen() const { return _open; }
    // Starting while the worklet loads (it is asynchronous); then Worklet, or
    // ScriptProcessor where the browser has no worklets or refused this one.
    Output output() const { return _output; }
    // Stereo frames of the mix rendered so far.
    std::int64_t framesMixed() const { return _framesMixed; }

    int sampleRate() const override { return _sampleRate; }
    // The mix already holds every play; nothing more to do.
    void OnPlay(const AudioPlay&) override {}

    // The page's audio callbacks. The next `frames` interleaved stereo
    // frames of the mix, valid until the next call.
    const float* Render(int frames);
    void OnOutput(Output output) { _output = output; }

private:
    AudioService& _audio;
    bool _open = false;
    int _sampleRate = 48000;
    Output _output = Output::None;
    std::int64_t _framesMixed = 0;
    std::vector<float> _buffer;
};
