#pragma once
// The place and size of a UI element within its parent's rect, in canvas
// units. The anchors are points of the parent's rect (0,0 its bottom-left,
// 1,1 its top-right); the element's pivot (0,0 its own bottom-left, 1,1 its
// top-right) sits at `anchoredPosition` from the anchors' reference point
// (the point between the anchors that the pivot picks). With both anchors
// at one point the element is exactly `size`; anchors apart stretch it with
// the parent, and `size` is then added to their span.
//
// The object's transform adds its local rotation and scale about the pivot.
// Its local position is not used: a UI element's place is its rect's.
//
// Every object of a UI tree has one, from the canvas's children down; an
// object without one is not part of the UI, nor is anything below it.
// Geometry is computed from the chain of parents on each call (nothing is
// cached), so a change shows at once.
#include <array>
#include <cstddef>
#include <optional>

#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/tween/TweenValueTarget.h"

class Object;
class Image;
class PanelGroup;
class Control;

// An axis-aligned rect in some element's local units.
struct UIRect {
    math::Vec2 min{0.0f};
    math::Vec2 max{0.0f};

    math::Vec2 size() const { return max - min; }
    // Edges included; a rect of negative size contains nothing.
    bool Contains(math::Vec2 point) const;
};

// Animated through its anchored position and its size.
class RectTransform final : public Component, public TweenValueTarget {
public:
    // The object's rect, or null. Cheaper than GetComponent, for passes that
    // visit every element.
    static RectTransform* Of(const Object& object);

    math::Vec2 anchorMin{0.5f};
    math::Vec2 anchorMax{0.5f};
    math::Vec2 pivot{0.5f};
    math::Vec2 anchoredPosition{0.0f};  // canvas units
    math::Vec2 size{100.0f};            // canvas units

    // The element's rect in its own local units, with the pivot at the origin.
    UIRect rect() const;
    // From the element's local units to screen pixels (origin bottom-left).
    math::Mat4 LocalToScreen() const;
    // The rect's corners in screen pixels: bottom-left, top-left, top-right,
    // bottom-right (rotation and scale applied).
    std::array<math::Vec2, 4> ScreenCorners() const;
    // Where the element's plane is under `screenPoint` (pixels), in its local
    // units; nothing when the element is collapsed or seen edge-on.
    std::optional<math::Vec2> ScreenToLocal(math::Vec2 screenPoint) const;

    // The same layout one level at a time, for passes that walk down the tree
    // (the hit test, the renderer), given the parent's rect in its local units.
    UIRect RectIn(const UIRect& parentRect) const;
    math::Vec2 PivotIn(const UIRect& parentRect) const;
    math::Mat4 LocalToParent(const UIRect& parentRect) const;

    // The element's first image, panel group and control, or null; valid as
    // long as the object.
    Image* image() const { return Parts().image; }
    PanelGroup* group() const { return Parts().group; }
    Control* control() const { return Parts().control; }

    math::Vec2 GetTweenValue(TweenChannel channel) const override;
    void SetTweenValue(TweenChannel channel, math::Vec2 value) override;
    const void* tweenIdentity() const override { return static_cast<const Component*>(this); }

private:
    struct ElementParts {
        Image* image = nullptr;
        PanelGroup* group = nullptr;
        Control* control = nullptr;
        std::size_t componentCount = 0;  // of the object when they were looked up
    };

    // Looked up again whenever components were added (they are never removed
    // one by one), so the hit test does not search every object every time.
    const ElementParts& Parts() const;

    mutable ElementParts _parts;
};
