/*
 * Lets the browser pull sound: its audio event calls the exported C function, which calls Render
 * on the device, and the script then splits the mix into two channels. The context keeps a raw
 * pointer to the device, so the destructor closes it before the device goes. Nothing is attached
 * to the engine's audio unless the context opened.
 */
#include "platform/backends/web/WebAudioDevice.h"

#include <emscripten/emscripten.h>

#include <span>

#include "platform/audio/AudioService.h"
#include "platform/services/Log.h"

namespace {

// Script processors accept only powers of two from 256 to 16384. At 48 kHz, 1024 frames last about
// 21 ms.
constexpr int kFramesPerCallback = 1024;

// Opens the context and its processor; returns its sample rate, or 0
// without Web Audio. The processor asks `device` for each block.
EM_JS(int, OpenWebAudio, (void* device, int frames), {
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return 0;
    let context;
    try {
        context = new Context();
    } catch (e) {
        return 0;
    }
    const processor = context.createScriptProcessor(frames, 0, 2);
    processor.onaudioprocess = (event) => {
        const left = event.outputBuffer.getChannelData(0);
        const right = event.outputBuffer.getChannelData(1);
        const mix = Module["_coinboard_web_audio_render"](device, left.length) >> 2;
        for (let i = 0; i < left.length; ++i) {
            // Samples are interleaved, so frame 3 sits at mix + 6 for the left and mix + 7 for the
            // right.
            left[i] = HEAPF32[mix + 2 * i];
            right[i] = HEAPF32[mix + 2 * i + 1];
        }
    };
    processor.connect(context.destination);
    // Sound may start only after a gesture: the first one resumes the context.
    const gestures = ["pointerdown", "touchend", "mousedown", "keydown"];
    const resume = () => {
        context.resume().then(() => {
            if (context.state !== "running") return;
            for (const name of gestures) window.removeEventListener(name, resume, true);
        });
    };
    for (const name of gestures) window.addEventListener(name, resume, true);
    Module["coinboardAudio"] = {context, processor, resume, gestures};
    return context.sampleRate;
});

// The gesture listeners must go too, or a later click would try to resume a closed context.
EM_JS(void, CloseWebAudio, (), {
    const audio = Module["coinboardAudio"];
    if (!audio) return;
    for (const name of audio.gestures) window.removeEventListener(name, audio.resume, true);
    audio.processor.disconnect();
    audio.context.close();
    delete Module["coinboardAudio"];
});

}  // namespace

// C linkage keeps the name the script looks up, and the keepalive mark stops the linker dropping a
// function that no C++ code calls.
extern "C" EMSCRIPTEN_KEEPALIVE const float* coinboard_web_audio_render(WebAudioDevice* device, int frames) {
    return device->Render(frames);
}

WebAudioDevice::WebAudioDevice(AudioService& audio, Log& log) : _audio(audio) {
    _buffer.resize(static_cast<size_t>(kFramesPerCallback) * 2u);
    const int rate = OpenWebAudio(this, kFramesPerCallback);
    if (rate <= 0) {
        log.Write("audio: no sound, the browser has no Web Audio");
        return;
    }
    // The rate is stored before attaching, so the audio service can already read the real one.
    _sampleRate = rate;
    _open = true;
    audio.AttachDevice(*this);
}

WebAudioDevice::~WebAudioDevice() {
    if (!_open) return;
    CloseWebAudio();
    _audio.DetachDevice(*this);
}

const float* WebAudioDevice::Render(int frames) {
    const size_t samples = static_cast<size_t>(frames > 0 ? frames : 0) * 2u;
    // Growing may move the buffer, so the script uses the pointer returned by each call and keeps
    // none.
    if (_buffer.size() < samples) _buffer.resize(samples);
    _audio.stream().Render(std::span<float>(_buffer.data(), samples));
    return _buffer.data();
}
