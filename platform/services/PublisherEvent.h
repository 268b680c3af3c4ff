#pragma once
// One level notification sent to the publisher SDK, and where such
// notifications are kept.
#include <chrono>
#include <cstdint>
#include <string_view>

enum class PublisherEventKind { LevelStarted, LevelCompleted, LevelFailed };

// "level_started", "level_completed", "level_failed".
constexpr std::string_view EventName(PublisherEventKind kind) {
    switch (kind) {
        case PublisherEventKind::LevelStarted:
            return "level_started";
        case PublisherEventKind::LevelCompleted:
            return "level_completed";
        case PublisherEventKind::LevelFailed:
            return "level_failed";
    }
    return "unknown";
}

struct PublisherEvent {
    PublisherEventKind kind = PublisherEventKind::LevelStarted;
    std::int64_t levelNo = 0;
    std::chrono::system_clock::time_point time;  // wall clock when it was sent
};

// What keeps the notifications: a JSON-lines file (PublisherEventFile) on
// the desktop, memory in the headless backend.
class PublisherEventLog {
public:
    virtual ~PublisherEventLog() = default;
    virtual void Record(const PublisherEvent& event) = 0;
};
