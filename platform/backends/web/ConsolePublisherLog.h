#pragma once
// The browser's publisher event log: each notification as one JSON line on
// the page's console, as the desktop appends them to its file.
#include "platform/services/PublisherEvent.h"

class ConsolePublisherLog : public PublisherEventLog {
public:
    void Record(const PublisherEvent& event) override;
};
