#pragma once
// The game screen as a player's finger sees it: the named controls of the
// game scene and touches at screen points, delivered through the engine's
// pointer (so the UI event system decides what they press: a hidden or
// disabled control does not fire).
#include <optional>
#include <string_view>

#include "platform/math/Math.h"

class HeadlessEngine;
class RectTransform;

class GameScreen {
public:
    explicit GameScreen(HeadlessEngine& headless) : _headless(headless) {}

    // The control called `name` ("income", "addcoin", "merge", "continue",
    // "settings"), or null when the game screen has none by that name.
    RectTransform* Control(std::string_view name) const;
    // Screen pixels of the centre of a control.
    static math::Vec2 CentreOf(const RectTransform& control);
    // Screen pixels of a point given in reference-canvas pixels.
    math::Vec2 FromCanvas(math::Vec2 reference) const;
    // A press and a release at `screen`, seen by the next frame.
    void Touch(math::Vec2 screen);

private:
    HeadlessEngine& _headless;
};
