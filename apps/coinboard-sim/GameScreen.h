#pragma once
// The game screen as a player's finger sees it: the named controls of the
// game scene and touches at screen points, delivered through the engine's
// pointer (so the UI event system decides what they press: a hidden or
// disabled control does not fire).
#include <optional>
#include <span>
#include <string_view>

#include "apps/coinboard-sim/UiDump.h"
#include "platform/math/Math.h"

class Engine;
class HeadlessEngine;
class RectTransform;

// A control a script can name. The names are the sim's own, so scripts
// read the same whatever the scene calls its objects; GameScreen.cpp finds
// each one in the scene.
struct ScreenControl {
    std::string_view name;   // as a script writes it: "addcoin", "level-input"
    std::string_view panel;  // where it sits on the screen: "shop", "administrator"
    bool isTextField = false;
};

class GameScreen {
public:
    // The screen of any engine whose pointer input is queued (the window's too).
    explicit GameScreen(Engine& engine) : _engine(engine) {}
    explicit GameScreen(HeadlessEngine& headless);

    // Every control of the game scene, in screen order (panel by panel).
    static std::span<const ScreenControl> Controls();
    static const ScreenControl* FindControl(std::string_view name);

    // The control called `name` (one of Controls()), or null when the game
    // screen has none by that name.
    RectTransform* Control(std::string_view name) const;
    // Why a touch at the centre of `control` would not press it now
    // ("hidden", "not interactable", "covered or shrunk away"), or nothing when it would.
    std::optional<std::string_view> WhyNotPressable(const RectTransform& control) const;
    // Screen pixels of the centre of a control.
    static math::Vec2 CentreOf(const RectTransform& control);
    // Screen pixels of a point given in reference-canvas pixels.
    math::Vec2 FromCanvas(math::Vec2 reference) const;
    // A press and a release at `screen`, seen by the next frame.
    void Touch(math::Vec2 screen);
    // Keys typed into the text field `field`, seen by the next frame: one
    // delete per character it holds, then `text` one character at a time,
    // then the key that ends the edit. False, with nothing typed, when the
    // field does not have the focus.
    bool TypeInto(const RectTransform& field, std::string_view text);
    // What the screen shows now (see UiDump).
    UiDump Dump() const;

private:
    Engine& _engine;
};
