#pragma once
// The publisher's analytics and advertising SDK: initialisation, a ready
// listener, and three fire-and-forget level notifications. Ours becomes
// ready a set number of frames after Initialise (one by default: the frame
// after) and then calls its ready listener once, on the main thread, in the
// frame's delayed-call pass. Notifications go to the attached event log;
// they are kept whether or not the SDK is ready yet.
#include <cstdint>
#include <functional>

#include "platform/services/PublisherEvent.h"

class Clock;
class Log;

class PublisherSdk {
public:
    PublisherSdk(const Clock& clock, Log& log);
    PublisherSdk(const PublisherSdk&) = delete;
    PublisherSdk& operator=(const PublisherSdk&) = delete;

    // One log at a time, not owned: it detaches before it goes. With none
    // attached a notification is dropped, and the first drop is logged.
    void AttachEventLog(PublisherEventLog& events) { _events = &events; }
    void DetachEventLog(PublisherEventLog& events);

    // Frames from Initialise to ready; 0 makes it ready in the delayed-call
    // pass of the frame that initialised it. Negative counts are taken as 0.
    void SetReadyDelayFrames(int frames) { _readyDelayFrames = frames > 0 ? frames : 0; }

    // Replaces the listener. It is called once, when the SDK is ready; set
    // after that, it is called in the next delayed-call pass. A listener
    // whose owner goes first clears itself with an empty function.
    void SetReadyListener(std::function<void()> listener);
    // A second call changes nothing and is logged.
    void Initialise();
    bool IsReady() const { return _ready; }

    void LevelStarted(std::int64_t levelNo) { Send(PublisherEventKind::LevelStarted, levelNo); }
    void LevelCompleted(std::int64_t levelNo) { Send(PublisherEventKind::LevelCompleted, levelNo); }
    void LevelFailed(std::int64_t levelNo) { Send(PublisherEventKind::LevelFailed, levelNo); }

    // Engine, in the delayed-call pass of every frame.
    void RunDue();

private:
    void Send(PublisherEventKind kind, std::int64_t levelNo);

    const Clock& _clock;
    Log& _log;
    PublisherEventLog* _events = nullptr;
    std::function<void()> _readyListener;
    int _readyDelayFrames = 1;
    bool _initialised = false;
    std::int64_t _readyAtFrame = 0;
    bool _ready = false;
    bool _listenerTold = false;
    bool _reportedDrop = false;
};
