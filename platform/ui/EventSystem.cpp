/*
 * Turns one frame's pointer state into presses, releases and clicks on controls, and passes queued
 * typing to the focused text field. Route drives it: lost targets are dropped first, then typing
 * is applied, then Press and Release run. Press remembers a control in _pressed or a row in
 * _pressedOption, and Release acts on what was remembered. While a drop-down is open, both hand
 * the pointer to its list and no canvas is asked. Handlers run through Dispatch.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "platform/input/Input.h"
#include "platform/scene/Object.h"
#include "platform/services/Log.h"
#include "platform/ui/Control.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/TextField.h"

EventSystem::EventSystem(const Input& input, Log& log) : _input(input), _log(log) {}

template <typename Handlers>
void EventSystem::Dispatch(const Object& source, const char* what, Handlers&& handlers) {
    try {
        handlers();
    } catch (const std::exception& error) {
        _log.Write("ui: " + source.name() + ", " + what + ": " + error.what());
    }
}

bool EventSystem::IsPointerOverUI() const {
    const math::Vec2 point = _input.pointerPosition();
    // The open list is tested apart from the canvases because its rows lie outside the control's
    // own rect.
    if (const Dropdown* open = openDropdown(); open != nullptr && open->OptionAt(point)) return true;
    return Raycast(point).image != nullptr;
}

bool EventSystem::IsPointerAboveBottomEighth() const {
    // On a screen 1920 pixels high the limit is 240: y = 240 gives false, y = 241 true.
    return _input.pointerPosition().y > 0.125f * _input.screenSize().y;
}

bool EventSystem::IsPointerInBottomHalf() const { return _input.pointerPosition().y < 0.5f * _input.screenSize().y; }

UIHit EventSystem::Raycast(math::Vec2 screenPoint) const {
    for (auto canvas = _canvases.rbegin(); canvas != _canvases.rend(); ++canvas) {
        const UIHit hit = (*canvas)->Raycast(screenPoint);
        if (hit.image != nullptr) return hit;
    }
    return {};
}

void EventSystem::OpenDropdown(Dropdown& dropdown) {
    _open = MakeRef(dropdown);
    // Forgets a row pressed in an earlier list, so the release cannot choose from the new one.
    _pressedOption = -1;
}

void EventSystem::CloseDropdown() {
    _open.Reset();
    _pressedOption = -1;
}

void EventSystem::Route() {
    // Must come before the queued edits, so that a field that stopped being interactable gets none
    // of them.
    DropLostTargets();
    if (const TextField* field = _textEntry.focused()) {
        Dispatch(field->object(), "typing", [&] { _textEntry.ApplyQueued(); });
    } else {
        _textEntry.ApplyQueued();  // nobody to type into: the edits are dropped
    }
    const math::Vec2 point = _input.pointerPosition();
    // Up while still held means the release came first, so it must meet the old _pressed before
    // Press replaces it. A quick tap, down and up but not held, takes the other branch: press,
    // then release, a full click in one frame.
    if (_input.IsPointerUp() && _input.IsPointerHeld()) {
        // Released, then pressed again within the frame.
        Release(point);
        Press(point);
    } else {
        if (_input.IsPointerDown()) Press(point);
        if (_input.IsPointerUp()) Release(point);
    }
    _textEntry.FollowFocus();
}

void EventSystem::DropLostTargets() {
    if (TextField* field = _textEntry.focused(); field != nullptr && !field->IsInteractable()) {
        Dispatch(field->object(), "end of edit", [&] { _textEntry.Unfocus(); });
    }
    if (const Dropdown* open = openDropdown(); open != nullptr && !open->IsInteractable()) CloseDropdown();
}

void EventSystem::Press(math::Vec2 point) {
    // Cleared on every press, so one that hits nothing or is refused leaves no control for the
    // release to click.
    _pressed.Reset();
    if (Dropdown* open = openDropdown()) {
        PressOpenList(*open, point);
        return;
    }
    const UIHit hit = Raycast(point);
    if (TextField* field = _textEntry.focused(); field != nullptr && hit.control != field) {
        Dispatch(field->object(), "end of edit", [&] { _textEntry.Unfocus(); });
    }
    // The unfocus handlers may have changed the UI; ask the control again.
    if (hit.control == nullptr) return;
    // Asked only after the unfocus above: an end-of-edit handler that disables this control turns
    // the press into a refused one.
    if (hit.control->IsInteractable()) {
        _pressed = MakeRef(*hit.control);
    } else {
        Dispatch(hit.control->object(), "refused press", [&] { hit.control->OnRefusedPress(); });
    }
}

void EventSystem::Release(math::Vec2 point) {
    if (Dropdown* open = openDropdown()) {
        ReleaseOpenList(*open, point);
        return;
    }
    Control* pressed = _pressed.get();
    // Cleared before the handler runs, so one press yields at most one click.
    _pressed.Reset();
    if (pressed == nullptr || Raycast(point).control != pressed || !pressed->IsInteractable()) return;
    Dispatch(pressed->object(), "click", [&] { pressed->OnClick(); });
}

void EventSystem::PressOpenList(Dropdown& open, math::Vec2 point) {
    const std::optional<int> option = open.OptionAt(point);
    if (!option) {
        CloseDropdown();
        return;
    }
    _pressedOption = *option;
}

void EventSystem::ReleaseOpenList(Dropdown& open, math::Vec2 point) {
    // Taking the row out resets it whatever follows. A release off the pressed row chooses nothing
    // and leaves the list open.
    const int pressed = std::exchange(_pressedOption, -1);
    if (pressed < 0 || open.OptionAt(point) != pressed) return;
    // Closed before the choice is reported, so a list opened by an onChange handler stays open.
    CloseDropdown();
    Dispatch(open.object(), "choice", [&] { open.Choose(pressed); });
}

void EventSystem::AddCanvas(Canvas& canvas) { _canvases.push_back(&canvas); }

// Keeps the order of the remaining canvases, on which Raycast's walk from last to first depends.
void EventSystem::RemoveCanvas(Canvas& canvas) { std::erase(_canvases, &canvas); }
