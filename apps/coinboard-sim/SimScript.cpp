/*
 * Turns the script text into actions, one line at a time, and stops at the first fault with its
 * line number. Each line is read word by word: a time, then either a keyword with its arguments or
 * a control name that is checked against the game screen's table. Sorting comes last, so faults
 * are reported in file order.
 */
#include "apps/coinboard-sim/SimScript.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "apps/coinboard-sim/GameScreen.h"

namespace {

// Fails on a missing, malformed or overflowing number and on one that is not finite.
bool ReadNumber(std::istringstream& in, float& value) { return static_cast<bool>(in >> value) && std::isfinite(value); }

// The rest of the line after the blanks that follow the last word read,
// without blanks at its end.
std::string RestOfLine(std::istringstream& in) {
    // Stays empty when only blanks are left. The trailing '\r' of a file with Windows line ends is
    // cut along with the blanks.
    std::string rest;
    std::getline(in >> std::ws, rest);
    const std::size_t end = rest.find_last_not_of(" \t\r");
    return end == std::string::npos ? std::string{} : rest.substr(0, end + 1);
}

// A fault in the control named on the line, if any.
std::optional<std::string> CheckControl(const ScriptAction& action) {
    const ScreenControl* control = GameScreen::FindControl(action.control);
    if (control == nullptr)
        return "the game screen has no control \"" + action.control + "\" (coinboard-sim --list-controls lists them)";
    if (action.typed && !control->isTextField) return "\"" + action.control + "\" is not a text field";
    return std::nullopt;
}

}  // namespace

std::variant<std::vector<ScriptAction>, std::string> ParseScript(std::string_view text) {
    std::vector<ScriptAction> actions;
    std::istringstream lines{std::string(text)};
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        std::istringstream in(line);
        std::string first;
        if (!(in >> first) || first.starts_with('#')) continue;
        const std::string at = "line " + std::to_string(number) + ": ";
        ScriptAction action;
        action.line = number;
        std::istringstream time(first);
        // The eof test rejects a number with something stuck to it: "1.5s" reads as 1.5 but leaves
        // the "s" unread.
        if (!ReadNumber(time, action.seconds) || action.seconds < 0.0f || !time.eof())
            return at + "expected a time in seconds (0 or more), found \"" + first + "\"";
        if (!(in >> action.control))
            return at + "expected a control name, \"type\", \"tap\" or \"dump\" after the time";
        // The three keywords are tested before the control table, so a control with one of these
        // names could not be pressed by a script.
        if (action.control == "tap") {
            math::Vec2 point;
            if (!ReadNumber(in, point.x) || !ReadNumber(in, point.y))
                return at + "expected \"tap <x> <y>\" in reference-canvas pixels";
            action.tap = point;
            action.control.clear();
        } else if (action.control == "dump") {
            action.dump = RestOfLine(in);
            if (action.dump->empty()) return at + "expected \"dump <file>\"";
            action.control.clear();
        } else if (action.control == "type") {
            if (!(in >> action.control)) return at + "expected \"type <control> <text>\"";
            // An empty text still sets the optional, which is what marks the action as typing.
            action.typed = RestOfLine(in);
        }
        std::string extra;
        // Lines that type or dump have already taken the rest of the line as their text or file
        // name.
        if (!action.typed && !action.dump && in >> extra) return at + "unexpected \"" + extra + "\" at the end of the line";
        if (!action.tap && !action.dump)
            if (auto fault = CheckControl(action)) return at + *fault;
        actions.push_back(std::move(action));
    }
    // The sort must be stable to keep lines of equal time in file order.
    std::stable_sort(actions.begin(), actions.end(),
                     [](const ScriptAction& a, const ScriptAction& b) { return a.seconds < b.seconds; });
    return actions;
}
