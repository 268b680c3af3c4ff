#pragma once
// Plays a script (SimScript.h) on the game screen, before each frame, as a
// player's finger would. A frame sees one touch, so actions that fall due
// in the same frame go out on successive frames, in script order. A press
// of a control that a touch would not reach now (hidden, not interactable,
// covered) is skipped with one line on `messages` naming the script line.
// A `type` line touches its field; the next frame, if the field has the
// focus, it clears the field key by key, types the text one character at a
// time and ends the edit with the keyboard's submit key. A `dump` line
// writes the screen as it is before that frame and touches nothing.
#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

#include "apps/coinboard-sim/SimScript.h"

class GameScreen;

class ScriptPlayer {
public:
    // `messages` must stay open while the player acts.
    ScriptPlayer(GameScreen& screen, std::vector<ScriptAction> actions, std::FILE* messages);

    // Before each frame, with the unscaled seconds simulated so far. False
    // when a dump could not be written: fault() says why, and the run stops.
    bool Act(float seconds);
    const std::string& fault() const { return _fault; }

private:
    // True when it touched the screen.
    bool Deliver(const ScriptAction& action);
    void Type(const ScriptAction& action);
    void Skip(const ScriptAction& action, const std::string& why);

    GameScreen& _screen;
    std::vector<ScriptAction> _actions;
    std::size_t _next = 0;
    const ScriptAction* _typing = nullptr;  // its field was touched last frame; the text is still to type
    std::FILE* _messages;
    std::string _fault;
};
