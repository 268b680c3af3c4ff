#pragma once
// The session file: text, one line each, so that it can be written as the
// session goes (a crash keeps every frame written so far) and read in a bug
// report:
//     coinboard-session 1
//     start {JSON: recorded_by, data_hash, scene, sdk_ready_frames, random, store}
//     <state hash, 8 hex digits> [=<real seconds>] [<input> ...]    one line per frame
//     end {JSON: store, summary}
// A frame's real seconds are written only when they differ from the frame
// before (the first frame always has them). Inputs: D<x>,<y> M<x>,<y> U<x>,<y>
// (pointer down, move, up), S<w>,<h> (screen size), T<hex of UTF-8 text>,
// B (delete backward), E (submit). Numbers are written so that they read
// back to the same float. Store values are ["i", n], ["f", x] or ["s", text].
#include <string>
#include <string_view>
#include <variant>

#include "apps/session/Session.h"

std::string StartLine(const SessionStart& start);
// `previousSeconds` is the frame before's length, or a negative number for the first frame.
std::string FrameLine(const RecordedFrame& frame, float previousSeconds);
std::string EndLine(const SessionEnd& end);

// The whole file, from its first line; the first fault as "line N: ...".
std::variant<Session, std::string> ParseSession(std::string_view text);
// Reads and parses `path`; a fault names the file.
std::variant<Session, std::string> ReadSessionFile(const std::string& path);
