/*
 * Parses the script one line at a time into actions and sorts them by time once the whole text has
 * been read. The first bad line ends the parse, so the caller gets either the complete list or one
 * message, never part of a list.
 */
#include "apps/coinboard-sim/SimScript.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace {

bool ReadNumber(std::istringstream& in, float& value) { return static_cast<bool>(in >> value) && std::isfinite(value); }

}  // namespace

std::variant<std::vector<ScriptAction>, std::string> ParseScript(std::string_view text) {
    std::vector<ScriptAction> actions;
    std::istringstream lines{std::string(text)};
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        // Counted before blank and comment lines are skipped, so messages give the line's place in
        // the file.
        ++number;
        std::istringstream in(line);
        std::string first;
        if (!(in >> first) || first.starts_with('#')) continue;
        const std::string at = "line " + std::to_string(number) + ": ";
        ScriptAction action;
        action.line = number;
        std::istringstream time(first);
        // The whole word must be used up by the number: "1.5" reaches the end of its stream, while
        // "1.5s" leaves a letter behind and is refused.
        if (!ReadNumber(time, action.seconds) || action.seconds < 0.0f || !time.eof())
            return at + "expected a time in seconds (0 or more), found \"" + first + "\"";
        if (!(in >> action.control)) return at + "expected a control name or \"tap\" after the time";
        if (action.control == "tap") {
            math::Vec2 point;
            if (!ReadNumber(in, point.x) || !ReadNumber(in, point.y))
                return at + "expected \"tap <x> <y>\" in reference-canvas pixels";
            action.tap = point;
            action.control.clear();
        }
        std::string extra;
        if (in >> extra) return at + "unexpected \"" + extra + "\" at the end of the line";
        actions.push_back(std::move(action));
    }
    std::stable_sort(actions.begin(), actions.end(),
                     [](const ScriptAction& a, const ScriptAction& b) { return a.seconds < b.seconds; });
    return actions;
}
