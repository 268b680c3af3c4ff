// Fuzzes the reader of recorded session files (coinboard --record,
// coinboard-sim --record). Any text must give either a session or one fault
// naming its line; a session read must be written back, line by line, into
// text that reads as the same session. Nothing may crash, hang, leak or throw.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "apps/session/SessionFile.h"

namespace {

void Expect(bool holds) {
    if (!holds) __builtin_trap();
}

std::string Written(const Session& session) {
    std::string text = "coinboard-session 1\n" + StartLine(session.start) + "\n";
    float previous = -1.0f;
    for (const RecordedFrame& frame : session.frames) {
        text += FrameLine(frame, previous) + "\n";
        previous = frame.realSeconds;
    }
    if (session.end) text += EndLine(*session.end) + "\n";
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(bytes), size);
    auto parsed = ParseSession(text);
    if (const auto* fault = std::get_if<std::string>(&parsed)) {
        Expect(fault->starts_with("line "));
        return 0;
    }
    const Session& session = std::get<Session>(parsed);
    auto again = ParseSession(Written(session));
    const Session* reread = std::get_if<Session>(&again);
    Expect(reread != nullptr);
    Expect(reread->start == session.start && reread->frames == session.frames && reread->end == session.end);
    return 0;
}
