/*
 * Forwards to the audio service, which holds the playback state. `_service` stays null until a
 * Play obtains a slot, so the other methods test it before using `_slot`.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioService.h"
#include "platform/engine/Engine.h"

AudioSource::~AudioSource() {
    if (_service) _service->Release(_slot);
}

void AudioSource::Play() { engine().audio().Play(*this); }

void AudioSource::Stop() {
    if (_service) _service->Stop(_slot);
}

bool AudioSource::IsPlaying() const { return _service && _service->IsPlaying(_slot); }
