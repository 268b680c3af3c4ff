#pragma once
// The root of a UI tree, laid out in canvas units for a portrait reference
// screen of 1080 x 1920 and drawn over the whole screen.
//
// The canvas scales so that the reference size fits the screen: it matches
// the width on screens taller than 9:16 (most phones) and the height on
// wider ones, so nothing laid out for the reference leaves the screen and
// the other axis gains room. One canvas unit is scaleFactor() screen pixels;
// the canvas's rect runs from (0,0) at the screen's bottom-left to size().
//
// Elements are the canvas object's descendants (see RectTransform). Draw
// order is hierarchy order: a parent under its children, later siblings on
// top of earlier ones. Canvases are drawn in order of creation, later ones
// on top. The canvas object's own transform is not used.
#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/ui/RectTransform.h"

class Image;
class Control;

// What the pointer hits: the topmost image that takes touches and the
// nearest control at or above it (null when the image belongs to none).
// Valid until objects are removed, at the end of the frame.
struct UIHit {
    Image* image = nullptr;
    Control* control = nullptr;
};

class Canvas : public Component {
public:
    static constexpr math::Vec2 referenceSize{1080.0f, 1920.0f};

    // Screen pixels per canvas unit, from the screen size of the input. A
    // screen without area (a minimised window) gives 1.
    float scaleFactor() const;
    // The screen in canvas units.
    math::Vec2 size() const { return screenSize() / scaleFactor(); }
    UIRect rect() const { return {math::Vec2(0.0f), size()}; }
    math::Mat4 CanvasToScreen() const;

    // The topmost element under `screenPoint` (pixels) that takes touches:
    // an enabled image with takesTouches on an active object, every panel
    // group above it blocking touches. Nothing when the canvas is inactive.
    UIHit Raycast(math::Vec2 screenPoint) const;

    void OnCreate() override;
    void OnDestroyed() override;

private:
    math::Vec2 screenSize() const;
};
