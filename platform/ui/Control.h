#pragma once
// A UI element the player presses: a button, toggle, drop-down or text
// field. The pointer reaches it through the images on its object and below
// it (images of a child control go to that child). A click is a release
// over the control the pointer went down on, while it is interactable both
// at the press and at the release. A press that lands on it while it is not
// interactable is reported at once as refused, so the player can be told.
#include "platform/scene/Component.h"

class Control : public Component {
public:
    bool interactable = true;

    // Its own flag, active and enabled, and every enclosing panel group interactable.
    bool IsInteractable() const;

protected:
    friend class EventSystem;
    // Called by the event system for a click.
    virtual void OnClick() = 0;
    // Called by the event system in the frame a press lands on the control
    // while it is not interactable; no click can follow from that press.
    virtual void OnRefusedPress() {}
};
