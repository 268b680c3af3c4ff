#pragma once
// Puts one UI element where another is on the screen, whatever their
// parents: the money images fly to the money counter and the tutorial hand
// follows its button this way.
#include "platform/math/Math.h"

class RectTransform;

class RectPlacement {
public:
    // The element's pivot in screen pixels (origin bottom-left).
    static math::Vec2 PivotOnScreen(const RectTransform& rect);
    // The anchored position at which the element's pivot lies over
    // `screenPoint`. An element whose parent is collapsed or seen edge-on
    // keeps its anchored position.
    static math::Vec2 AnchoredPositionAt(const RectTransform& rect, math::Vec2 screenPoint);
};
