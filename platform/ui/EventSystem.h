#pragma once
// Routes the primary pointer to the UI and answers where the pointer is.
// The engine runs Route() once per frame, right after input is sampled, so
// clicks and typing reach the controls before this frame's physics and
// frame steps run. Last in the pass, the screen keyboard (if the backend
// attached one) is shown where the focused text field now is.
//
// A press (pointer down) goes to the topmost element that takes touches,
// over every canvas. It ends the edit of a focused text field unless it
// lands on that field. A release over the control that was pressed, when
// the control is interactable at both ends, clicks it; a press on a control
// that is not interactable is reported to it as refused, in that frame. While a drop-down is
// open its list lies above everything: a press on one of its options
// chooses that option on release over the same option; a press anywhere
// else only closes the list.
#include <vector>

#include "platform/math/Math.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/TextEntry.h"

class Input;
class Log;
class Control;
class Object;
class Dropdown;

class EventSystem {
public:
    EventSystem(const Input& input, Log& log);
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    // Pointer queries on this frame's sampled pointer, at any time.
    // Over an element that takes touches (or an open drop-down's list),
    // whether or not its control is interactable.
    bool IsPointerOverUI() const;
    // Its height above the bottom edge is strictly greater than an eighth of the screen's height.
    bool IsPointerAboveBottomEighth() const;
    // Its height above the bottom edge is strictly less than half the screen's height.
    bool IsPointerInBottomHalf() const;
    // The topmost hit over every canvas, later canvases first.
    UIHit Raycast(math::Vec2 screenPoint) const;

    TextEntry& textEntry() { return _textEntry; }
    const TextEntry& textEntry() const { return _textEntry; }

    // The open drop-down, or null; one at a time. Valid until the end of the frame.
    Dropdown* openDropdown() const { return _open.get(); }
    // Through Dropdown. Opening one closes any other.
    void OpenDropdown(Dropdown& dropdown);
    void CloseDropdown();

    // Engine pass, once per frame after input sampling.
    void Route();

    // Canvases join when they are created and leave when they are destroyed.
    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);
    const std::vector<Canvas*>& canvases() const { return _canvases; }  // valid until one joins or leaves

private:
    void DropLostTargets();
    void Press(math::Vec2 point);
    void Release(math::Vec2 point);
    void PressOpenList(Dropdown& open, math::Vec2 point);
    void ReleaseOpenList(Dropdown& open, math::Vec2 point);
    // Runs a control's handlers; an error stops them, not the frame, and is logged.
    template <typename Handlers>
    void Dispatch(const Object& source, const char* what, Handlers&& handlers);

    const Input& _input;
    Log& _log;
    std::vector<Canvas*> _canvases;  // in order of creation
    TextEntry _textEntry;
    Ref<Control> _pressed;     // where the pointer went down, if it was interactable
    Ref<Dropdown> _open;
    int _pressedOption = -1;   // of the open list; -1: none
};
