/*
 * Feeds a time-ordered list of actions to the game screen, at most one script touch per Act call.
 * A cursor moves through the list and never goes back, so an action is either carried out or
 * skipped with a message, never retried. Typing takes two calls: the first touches the field, the
 * next sends the text.
 */
#include "apps/coinboard-sim/ScriptPlayer.h"

#include <string>
#include <utility>

#include "apps/coinboard-sim/GameScreen.h"
#include "platform/ui/RectTransform.h"

ScriptPlayer::ScriptPlayer(GameScreen& screen, std::vector<ScriptAction> actions, std::FILE* messages)
    : _screen(screen), _actions(std::move(actions)), _messages(messages) {}

bool ScriptPlayer::Act(float seconds) {
    // Typing comes before any new touch, which could move the focus away. The pointer is cleared
    // first, so the text is sent once even if the field refuses it.
    if (_typing != nullptr) Type(*std::exchange(_typing, nullptr));
    while (_next < _actions.size() && _actions[_next].seconds <= seconds) {
        const ScriptAction& action = _actions[_next++];
        if (action.dump) {
            if (auto fault = _screen.Dump().Write(*action.dump)) {
                _fault = "script line " + std::to_string(action.line) + ": " + *fault;
                return false;
            }
            continue;
        }
        // A skipped action touched nothing, so the loop goes on to the next due one in the same
        // frame.
        if (Deliver(action)) break;  // the rest wait for the next frame
    }
    return true;
}

bool ScriptPlayer::Deliver(const ScriptAction& action) {
    if (action.tap) {
        _screen.Touch(_screen.FromCanvas(*action.tap));
        return true;
    }
    const RectTransform* control = _screen.Control(action.control);
    if (control == nullptr) {
        Skip(action, "is not on the game screen");
        return false;
    }
    if (const auto why = _screen.WhyNotPressable(*control)) {
        Skip(action, "is " + std::string(*why));
        return false;
    }
    _screen.Touch(GameScreen::CentreOf(*control));
    // Points into _actions, which must not change after construction.
    if (action.typed) _typing = &action;
    return true;
}

void ScriptPlayer::Type(const ScriptAction& action) {
    const RectTransform* field = _screen.Control(action.control);
    if (field == nullptr || !_screen.TypeInto(*field, *action.typed)) Skip(action, "did not take the focus");
}

void ScriptPlayer::Skip(const ScriptAction& action, const std::string& why) {
    std::fprintf(_messages, "coinboard-sim: script line %d: \"%s\" %s; skipped\n", action.line, action.control.c_str(),
                 why.c_str());
}
