/*
 * Tracks readiness by frame count and passes level notifications to the attached log. Initialise
 * fixes the frame at which the SDK becomes ready; RunDue, called each frame, sets the ready flag
 * and then calls the listener.
 */
#include "platform/services/PublisherSdk.h"

#include <utility>

#include "platform/services/Log.h"
#include "platform/time/Clock.h"

PublisherSdk::PublisherSdk(const Clock& clock, Log& log) : _clock(clock), _log(log) {}

void PublisherSdk::DetachEventLog(PublisherEventLog& events) {
    if (_events == &events) _events = nullptr;
}

void PublisherSdk::SetReadyListener(std::function<void()> listener) {
    _readyListener = std::move(listener);
    // Arms the call again, so a replacement is told even if its predecessor was.
    _listenerTold = false;
}

void PublisherSdk::Initialise() {
    if (_initialised) {
        _log.Write("publisher: Initialise called again; the SDK is already initialised");
        return;
    }
    _initialised = true;
    // Initialised in frame 10 with a delay of 1, it is ready at 11; changing the delay afterwards
    // has no effect.
    _readyAtFrame = _clock.frameCount() + _readyDelayFrames;
}

void PublisherSdk::RunDue() {
    if (_initialised && !_ready && _clock.frameCount() >= _readyAtFrame) _ready = true;
    if (!_ready || _listenerTold || !_readyListener) return;
    // Set before the call: a listener that installs another clears this flag, and setting it
    // afterwards would leave the new one uncalled.
    _listenerTold = true;
    // A copy: the listener may replace itself.
    std::function<void()> listener = _readyListener;
    listener();
}

void PublisherSdk::Send(PublisherEventKind kind, std::int64_t levelNo) {
    if (_events == nullptr) {
        if (!_reportedDrop) _log.Write("publisher: no event log attached; level notifications are dropped");
        _reportedDrop = true;
        return;
    }
    _events->Record({kind, levelNo, std::chrono::system_clock::now()});
}
