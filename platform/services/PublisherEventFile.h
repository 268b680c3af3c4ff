#pragma once
// The desktop's publisher event log: one JSON line per notification,
// appended to a file, e.g.
//     {"event":"level_started","levelNo":3,"time":"2025-05-01T09:30:00.250Z"}
// (time in UTC, to the millisecond). Each line is written and flushed when
// it is recorded. A file that cannot be written is reported once in the log;
// the game goes on.
#include <filesystem>
#include <string>

#include "platform/services/PublisherEvent.h"

class Log;

// The notification as one line of JSON (no newline), as the file keeps it.
std::string PublisherEventLine(const PublisherEvent& event);

// events.jsonl in the folder of the store file.
std::filesystem::path PublisherEventsBeside(const std::filesystem::path& storeFile);

class PublisherEventFile : public PublisherEventLog {
public:
    // `log` must outlive this.
    PublisherEventFile(std::filesystem::path file, Log& log) : _file(std::move(file)), _log(log) {}

    void Record(const PublisherEvent& event) override;
    // Whether a notification could not be appended.
    bool HasLostEvents() const { return _reportedFailure; }

private:
    std::filesystem::path _file;
    Log& _log;
    bool _reportedFailure = false;
};
