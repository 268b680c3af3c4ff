#include "platform/backends/web/WebAudioDevice.h"

#include <emscripten/emscripten.h>

#include <span>

#include "platform/audio/AudioService.h"
#include "platform/services/Log.h"

namespace {

// Stereo frames per block of the mix. The worklet keeps kQueuedBlocks of
// them ahead: at 48 kHz, 43 ms, which a page's frame or two of stall does
// not drain.
constexpr int kBlockFrames = 512;
constexpr int kQueuedBlocks = 4;
// The script processor's blocks (a size it takes: a power of two).
constexpr int kScriptProcessorFrames = 1024;

// The numbers the page's code tells the outputs by.
static_assert(static_cast<int>(WebAudioDevice::Output::Starting) == 1 &&
              static_cast<int>(WebAudioDevice::Output::Worklet) == 2 &&
              static_cast<int>(WebAudioDevice::Output::ScriptProcessor) == 3);

// Opens the context, then its output (see WebAudioDevice.h); returns the
// context's sample rate, or 0 without Web Audio. `device` is told which
// output plays and asked for each block of the mix.
EM_JS(int, OpenWebAudio, (void* device, int blockFrames, int queuedBlocks, int scriptProcessorFrames), {
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return 0;
    let context;
    try {
        context = new Context();
    } catch (e) {
        return 0;
    }
    const audio = {context, node: null};
    Module["coinboardAudio"] = audio;
    const OUTPUT_STARTING = 1;
    const OUTPUT_WORKLET = 2;
    const OUTPUT_SCRIPT_PROCESSOR = 3;
    const tell = (output) => Module["_coinboard_web_audio_output"](device, output);
    // The HEAPF32 index of the next `frames` frames of the mix.
    const render = (frames) => Module["_coinboard_web_audio_render"](device, frames) >> 2;

    const playWithScriptProcessor = () => {
        const processor = context.createScriptProcessor(scriptProcessorFrames, 0, 2);
        processor.onaudioprocess = (event) => {
            const left = event.outputBuffer.getChannelData(0);
            const right = event.outputBuffer.getChannelData(1);
            const mix = render(left.length);
            for (let i = 0; i < left.length; ++i) {
                left[i] = HEAPF32[mix + 2 * i];
                right[i] = HEAPF32[mix + 2 * i + 1];
            }
        };
        processor.connect(context.destination);
        audio.node = processor;
        tell(OUTPUT_SCRIPT_PROCESSOR);
    };

    // The worklet's code, loaded from its own text: it plays the blocks it
    // is posted in order (silence while it has none) and posts each block's
    // frame count back once it has played it.
    const mixPlayer = () => {
        class MixPlayer extends AudioWorkletProcessor {
            constructor() {
                super();
                this.blocks = [];
                this.at = 0;
                this.port.onmessage = (event) => this.blocks.push(event.data);
            }
            process(inputs, outputs) {
                const left = outputs[0][0];
                const right = outputs[0][1];
                let written = 0;
                while (written < left.length && this.blocks.length > 0) {
                    const block = this.blocks[0];
                    const frames = Math.min(left.length - written, (block.length - this.at) / 2);
                    for (let i = 0; i < frames; ++i) {
                        left[written + i] = block[this.at + 2 * i];
                        right[written + i] = block[this.at + 2 * i + 1];
                    }
                    written += frames;
                    this.at += 2 * frames;
                    if (this.at === block.length) {
                        this.blocks.shift();
                        this.at = 0;
                        this.port.postMessage(block.length / 2);
                    }
                }
                return true;
            }
        }
        registerProcessor("coinboard-mix-player", MixPlayer);
    };

    const playWithWorklet = () => {
        tell(OUTPUT_STARTING);
        const url = URL.createObjectURL(new Blob(["(" + mixPlayer.toString() + ")();"], {type: "text/javascript"}));
        context.audioWorklet.addModule(url).then(() => {
            if (Module["coinboardAudio"] !== audio) return;  // closed meanwhile
            const node = new AudioWorkletNode(context, "coinboard-mix-player",
                                              {numberOfInputs: 0, numberOfOutputs: 1, outputChannelCount: [2]});
            const post = (frames) => {
                const mix = render(frames);
                const block = HEAPF32.slice(mix, mix + 2 * frames);
                node.port.postMessage(block, [block.buffer]);
            };
            node.port.onmessage = (event) => post(event.data);
            for (let i = 0; i < queuedBlocks; ++i) post(blockFrames);
            node.connect(context.destination);
            audio.node = node;
            tell(OUTPUT_WORKLET);
        }).catch((error) => {
            console.warn("audio: the sound worklet did not start (" + error + "); the mix plays on the page's thread");
            if (Module["coinboardAudio"] === audio) playWithScriptProcessor();
        }).finally(() => URL.revokeObjectURL(url));
    };

    if (context.audioWorklet && typeof AudioWorkletNode === "function") {
        playWithWorklet();
    } else {
        playWithScriptProcessor();
    }

    // Sound may start only after a gesture: the first one resumes the context.
    const gestures = ["pointerdown", "touchend", "mousedown", "keydown"];
    const resume = () => {
        context.resume().then(() => {
            if (context.state !== "running") return;
            for (const name of gestures) window.removeEventListener(name, resume, true);
        });
    };
    for (const name of gestures) window.addEventListener(name, resume, true);
    // Silent while the page is hidden; a context that played goes on when it shows.
    let playedWhenHidden = false;
    const visibility = () => {
        if (document.visibilityState === "hidden") {
            playedWhenHidden = context.state === "running";
            if (playedWhenHidden) context.suspend();
        } else if (playedWhenHidden) {
            playedWhenHidden = false;
            context.resume();
        }
    };
    document.addEventListener("visibilitychange", visibility);
    Object.assign(audio, {resume, gestures, visibility});
    return context.sampleRate;
});

EM_JS(void, CloseWebAudio, (), {
    const audio = Module["coinboardAudio"];
    if (!audio) return;
    for (const name of audio.gestures) window.removeEventListener(name, audio.resume, true);
    document.removeEventListener("visibilitychange", audio.visibility);
    if (audio.node) audio.node.disconnect();
    audio.context.close();
    delete Module["coinboardAudio"];
});

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const float* coinboard_web_audio_render(WebAudioDevice* device, int frames) {
    return device->Render(frames);
}

EMSCRIPTEN_KEEPALIVE void coinboard_web_audio_output(WebAudioDevice* device, int output) {
    device->OnOutput(static_cast<WebAudioDevice::Output>(output));
}

}  // extern "C"

WebAudioDevice::WebAudioDevice(AudioService& audio, Log& log) : _audio(audio) {
    _buffer.resize(static_cast<size_t>(kScriptProcessorFrames) * 2u);
    const int rate = OpenWebAudio(this, kBlockFrames, kQueuedBlocks, kScriptProcessorFrames);
    if (rate <= 0) {
        log.Write("audio: no sound, the browser has no Web Audio");
        return;
    }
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
    if (_buffer.size() < samples) _buffer.resize(samples);
    _audio.stream().Render(std::span<float>(_buffer.data(), samples));
    _framesMixed += frames > 0 ? frames : 0;
    return _buffer.data();
}
