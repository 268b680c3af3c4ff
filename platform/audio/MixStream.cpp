/*
 * Copies the voice state under a lock and applies it to the mixer only after unlocking, so that
 * mixing never keeps the publisher waiting.
 */
#include "platform/audio/MixStream.h"

void MixStream::Publish(const MixState& state) {
    std::lock_guard lock(_mutex);
    _published = state;
    _fresh = true;
}

void MixStream::Render(std::span<float> out) {
    bool took = false;
    if (_mutex.try_lock()) {
        if (_fresh) {
            _taken = _published;
            _fresh = false;
            took = true;
        }
        _mutex.unlock();
    }
    if (took) _mixer.Apply(_taken);
    _mixer.Render(out);
}
