#pragma once
// Shows and hides panels, at once or with a fade, so that shown and hidden
// mean the same everywhere: a shown panel is active, opaque, interactable
// and takes touches; a hidden one is inactive, transparent, not
// interactable and lets touches through.
//
// Fades run on real time, so they go on while the game clock is stopped.
// A faded show or hide does not stop an earlier fade of the same panel:
// both run to their end and each sets the flags when it ends, so the one
// that ends last decides.
class PanelGroup;

class CanvasHelper {
public:
    // Alpha 0 or 1, interactable and touch blocking to match; the object's
    // active state is left alone.
    static void SetHidden(PanelGroup& group, bool isHidden);

    static void Show(PanelGroup& group);
    static void Hide(PanelGroup& group);

    // Activates the panel at once and fades its alpha to 1 over `duration`
    // real seconds after `delay`; it becomes interactable and takes touches
    // only when the fade ends.
    static void Show(PanelGroup& group, float duration, float delay);
    // Fades the alpha to 0 over `duration` real seconds after `delay`; the
    // panel keeps its flags, and so takes touches, until the fade ends, then
    // turns them off and deactivates its object.
    static void Hide(PanelGroup& group, float duration, float delay);
};
