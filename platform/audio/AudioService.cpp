/*
 * Gives each source that plays a slot, and copies the slots into the voices of the same index at
 * the end of each frame. Play fills a slot and tells the device; EndFrame moves the slot's own
 * count of the position on and publishes the mix state. That count runs with or without a device,
 * so a play ends on the game's clock.
 */
#include "platform/audio/AudioService.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Object.h"
#include "platform/services/Log.h"

namespace {

constexpr float lowestPitch = 1.0f / 16.0f;
constexpr float highestPitch = 16.0f;

// NaN is caught first because std::clamp would pass it through. The lower bound is above zero, so
// a pitch of 0 or less still moves forward, at 1/16.
float PlayedPitch(float pitch) { return std::isnan(pitch) ? 1.0f : std::clamp(pitch, lowestPitch, highestPitch); }

float PlayedVolume(float volume) { return std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f); }

}  // namespace

// The stream mixes at 48 kHz until a device asks for its own rate.
AudioService::AudioService(Log& log) : _log(log), _mixer(log), _clips(log), _stream(48000) {}

void AudioService::AttachDevice(AudioDevice& device) {
    _device = &device;
    _stream.SetOutputRate(device.sampleRate());
}

void AudioService::DetachDevice(AudioDevice& device) {
    // A device that another has since replaced must not detach its successor.
    if (_device == &device) _device = nullptr;
}

void AudioService::Play(AudioSource& source) {
    if (!source.clip) {
        _log.Write("audio: source '" + source.object().name() + "' has no clip; nothing plays");
        // A play without a clip still ends what the source was playing before.
        if (source._service) Stop(source._slot);
        return;
    }
    // A source keeps its slot between plays, so playing again restarts the same slot and replaces
    // the earlier sound.
    if (!source._service && !TakeSlot(source)) return;
    // Here, so that the device's thread never makes a clip.
    if (_device != nullptr && _device->PullsTheMix()) source.clip->Make();
    Slot& slot = _slots[source._slot];
    slot.clip = source.clip;
    // A fresh number for every play distinguishes a replay of the same clip from its continuation.
    slot.playId = ++_lastPlayId;
    slot.startDelaySeconds = SpreadPlay(*source.clip);
    slot.waitSeconds = slot.startDelaySeconds;
    slot.position = 0.0;
    slot.playing = true;
    slot.stopped = false;
    if (!_device) return;
    const AudioMixerGroup& group = OutputOf(source);
    _device->OnPlay(AudioPlay{source.object().name(), source.clip->name(), PlayedVolume(source.volume),
                              PlayedPitch(source.pitch), source.loop, group.path(), group.EffectiveVolume(),
                              slot.startDelaySeconds});
}

// Seven plays of one clip in a frame get 0, 12, 24, 36, 48 and 60 ms, then 0 again.
float AudioService::SpreadPlay(const AudioClip& clip) {
    const auto end = _framePlays.begin() + static_cast<std::ptrdiff_t>(_framePlayCount);
    auto found =
        std::find_if(_framePlays.begin(), end, [&clip](const FramePlays& plays) { return plays.clip == &clip; });
    // Here found is the first unused entry, so the check for a full array must come before the
    // write.
    if (found == end) {
        // More distinct clips in a frame than voices cannot all be heard; the rest start at once.
        if (_framePlayCount == _framePlays.size()) return 0.0f;
        *found = FramePlays{&clip, 0};
        ++_framePlayCount;
    }
    return sameClipSpreadSeconds * static_cast<float>(found->count++ % sameClipSpreadSteps);
}

bool AudioService::TakeSlot(AudioSource& source) {
    auto free = std::find_if(_slots.begin(), _slots.end(), [](const Slot& slot) { return slot.source == nullptr; });
    if (free == _slots.end()) {
        _log.Write("audio: " + std::to_string(_slots.size()) + " sources are in the mix already; '" +
                   source.object().name() + "' stays silent");
        return false;
    }
    *free = Slot{};
    free->source = &source;
    source._service = this;
    source._slot = static_cast<std::size_t>(free - _slots.begin());
    return true;
}

// Clearing only playing would mean played through, which lets the device finish the tail; stopped
// is what cuts the sound short.
void AudioService::Stop(std::size_t slot) {
    _slots[slot].playing = false;
    _slots[slot].stopped = true;
}

void AudioService::Release(std::size_t slot) { _slots[slot] = Slot{}; }

AudioMixerGroup& AudioService::OutputOf(const AudioSource& source) {
    return source.output ? *source.output : _mixer.master();
}

void AudioService::EndFrame(float realSeconds) {
    for (std::size_t i = 0; i < _slots.size(); ++i) {
        Slot& slot = _slots[i];
        VoiceState& voice = _state.voices[i];
        if (!slot.source) {
            // The voice's other values stay as last published.
            voice.playing = false;  // a source that went away: its sound fades out
            continue;
        }
        const AudioSource& source = *slot.source;
        const float pitch = PlayedPitch(source.pitch);
        if (slot.playing) Advance(slot, pitch, source.loop, realSeconds);
        voice.clip = slot.clip;
        voice.playId = slot.playId;
        // Volume 0.5 into a group path at -20 dB, a gain of 0.1, gives 0.05.
        voice.gain = PlayedVolume(source.volume) * OutputOf(source).EffectiveVolume();
        voice.pitch = pitch;
        voice.startDelaySeconds = slot.startDelaySeconds;
        // Once the game counts a single play as over, the device still plays
        // its last moments (it runs a little behind) but may not loop them.
        voice.loop = source.loop && slot.playing;
        voice.playing = !slot.stopped;
    }
    _stream.Publish(_state);
    // The spread counts only plays within one frame, so the next frame's first play of a clip
    // starts undelayed.
    _framePlayCount = 0;
}

// The start delay uses up frame time first: with 12 ms to wait, a 16 ms frame leaves 4 ms, which
// is 192 frames at 48000 Hz and pitch 1. Position counts the clip's own frames, hence the clip's
// rate and not the device's.
void AudioService::Advance(Slot& slot, float pitch, bool loop, float realSeconds) {
    const float waited = std::min(slot.waitSeconds, realSeconds);
    slot.waitSeconds -= waited;
    realSeconds -= waited;
    const auto frames = static_cast<double>(slot.clip->frameCount());
    slot.position += static_cast<double>(realSeconds) * pitch * slot.clip->sampleRate();
    if (slot.position < frames) return;
    if (loop) {
        // Keeps the overshoot so that loops stay in time: 1050 in a clip of 1000 frames becomes
        // 50. The remainder also covers a long frame that passes the end several times.
        slot.position = std::fmod(slot.position, frames);
    } else {
        slot.playing = false;
    }
}
