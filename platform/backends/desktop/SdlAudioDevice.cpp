#include "platform/backends/desktop/SdlAudioDevice.h"

#include <span>
#include <string>

#include "platform/audio/AudioService.h"
#include "platform/services/Log.h"

SdlAudioDevice::SdlAudioDevice(AudioService& audio, Log& log) : _audio(audio) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log.Write(std::string("audio: no sound, SDL audio did not start: ") + SDL_GetError());
        return;
    }
    _subsystemStarted = true;
    SDL_AudioSpec wanted{};
    wanted.freq = _sampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = 512;
    wanted.callback = &SdlAudioDevice::Fill;
    wanted.userdata = &audio.stream();
    SDL_AudioSpec obtained{};
    // SDL converts format and channels for us; only a different rate is
    // let through, and the mix follows it.
    _device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (_device == 0) {
        log.Write(std::string("audio: no sound, no audio device opened: ") + SDL_GetError());
        return;
    }
    _sampleRate = obtained.freq;
    audio.AttachDevice(*this);  // before the callback can run
    SDL_PauseAudioDevice(_device, 0);
}

SdlAudioDevice::~SdlAudioDevice() {
    if (_device != 0) {
        SDL_CloseAudioDevice(_device);  // returns once the callback has finished for good
        _audio.DetachDevice(*this);
    }
    if (_subsystemStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::Fill(void* stream, Uint8* bytes, int length) {
    const std::span<float> out(reinterpret_cast<float*>(bytes), static_cast<std::size_t>(length) / sizeof(float));
    static_cast<MixStream*>(stream)->Render(out);
}
