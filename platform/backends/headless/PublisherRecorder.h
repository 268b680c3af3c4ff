#pragma once
// The headless publisher event log: every notification, in order, in memory.
#include <vector>

#include "platform/services/PublisherEvent.h"

class PublisherRecorder : public PublisherEventLog {
public:
    // With room for a long session's notifications (a few per coin level
    // reached), so that recording them does not allocate while the game runs.
    PublisherRecorder() { _events.reserve(256); }

    void Record(const PublisherEvent& event) override { _events.push_back(event); }

    // Oldest first. Valid until the next notification.
    const std::vector<PublisherEvent>& events() const { return _events; }

private:
    std::vector<PublisherEvent> _events;
};
