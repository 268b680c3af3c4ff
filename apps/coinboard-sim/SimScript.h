#pragma once
// A scripted player for coinboard-sim: a text file of lines
//     <seconds> <control>                press and release the named control
//     <seconds> type <control> <text>    type into the named text field
//     <seconds> tap <x> <y>              touch a point, in reference-canvas pixels
//     <seconds> dump <file>              write the visible UI to a file (UiDump.h), touching nothing
// Controls are named as GameScreen::Controls() names them. The text of a
// `type` line is the rest of the line, without the blanks around it; it may
// be empty. Seconds count unscaled frame time from the
// start; lines may come in any order and run in time order (lines of one
// time in file order). Empty lines and lines starting with '#' are skipped.
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/math/Math.h"

struct ScriptAction {
    float seconds = 0.0f;
    std::string control;               // empty for a tap or a dump
    std::optional<std::string> typed;  // the text of a `type` line
    std::optional<math::Vec2> tap;     // reference-canvas pixels, origin bottom-left
    std::optional<std::string> dump;   // the file of a `dump` line
    int line = 0;                      // in the file, for messages
};

// The actions in time order, or the first fault as "line N: ...". A
// control the game screen does not have, or `type` into one that is not a
// text field, is a fault.
std::variant<std::vector<ScriptAction>, std::string> ParseScript(std::string_view text);
