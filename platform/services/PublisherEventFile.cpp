/*
 * Turns each notification into one line of JSON and appends it to a file that is opened afresh for
 * every record, so no handle stays open in between. A failed append loses that notification, and a
 * flag set by the first failure keeps later ones out of the log.
 */
#include "platform/services/PublisherEventFile.h"

#include <cstdio>
#include <ctime>
#include <fstream>
#include <string>

#include "platform/services/Log.h"

namespace {

std::string UtcText(std::chrono::system_clock::time_point time) {
    // Whole seconds and the rest are split here because std::tm has no milliseconds: 1250 ms gives
    // 1 and 250, printed as 1970-01-01T00:00:01.250Z.
    const auto sinceEpoch = std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch());
    const std::time_t seconds = static_cast<std::time_t>(sinceEpoch.count() / 1000);
    const int milliseconds = static_cast<int>(sinceEpoch.count() % 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, milliseconds);
    return text;
}

}  // namespace

std::string PublisherEventLine(const PublisherEvent& event) {
    // Keys in this order, so every line reads the same way. Written out as
    // text: the event names and the time hold nothing JSON would escape.
    return "{\"event\":\"" + std::string(EventName(event.kind)) + "\",\"levelNo\":" + std::to_string(event.levelNo) +
           ",\"time\":\"" + UtcText(event.time) + "\"}";
}

std::filesystem::path PublisherEventsBeside(const std::filesystem::path& storeFile) {
    return storeFile.parent_path() / "events.jsonl";
}

void PublisherEventFile::Record(const PublisherEvent& event) {
    // An error here needs no handling: without the folder the open below fails, and the stream
    // check reports it.
    std::error_code ignored;
    if (_file.has_parent_path()) std::filesystem::create_directories(_file.parent_path(), ignored);
    std::ofstream out(_file, std::ios::app);
    out << PublisherEventLine(event) << '\n';
    // Pushes the buffered line out now, so that a write error shows in the stream state tested
    // next.
    out.flush();
    if (out) return;
    if (!_reportedFailure) _log.Write("publisher: cannot append to " + _file.string() + "; level notifications are lost");
    _reportedFailure = true;
}
