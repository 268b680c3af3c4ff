/*
 * Works out where a UI element lies by combining anchors, pivot, rotation and scale along its
 * chain of parents. ParentSpaceOf and SpaceOf call each other, climbing until a canvas, a parent
 * without a rect or the root ends the recursion; rects and matrices are then built on the way back
 * down. The screen queries all start from that result, and ScreenToLocal inverts it.
 */
#include "platform/ui/RectTransform.h"

#include <cmath>
#include <typeinfo>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/Engine.h"
#include "platform/scene/Object.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Control.h"
#include "platform/ui/Image.h"
#include "platform/ui/PanelGroup.h"

namespace {

// An element's parent space: its rect and the way to screen pixels.
struct ParentSpace {
    UIRect rect;
    math::Mat4 toScreen{1.0f};
};

ParentSpace SpaceOf(const RectTransform& element);

// The canvas, the parent element, or (outside any canvas) an empty rect at
// the screen's origin.
ParentSpace ParentSpaceOf(const RectTransform& element) {
    const Transform* parent = element.transform().parent();
    if (parent == nullptr) return {};
    const Object& owner = parent->object();
    // Tested before the rect, so a parent carrying both counts as a canvas and ends the climb.
    if (const Canvas* canvas = owner.GetComponent<Canvas>()) return {canvas->rect(), canvas->CanvasToScreen()};
    if (const RectTransform* rect = RectTransform::Of(owner)) return SpaceOf(*rect);
    return {};
}

ParentSpace SpaceOf(const RectTransform& element) {
    const ParentSpace parent = ParentSpaceOf(element);
    // Matrices apply from right to left: a local point goes to the parent's units first, then to
    // pixels.
    return {element.RectIn(parent.rect), parent.toScreen * element.LocalToParent(parent.rect)};
}

}  // namespace

RectTransform* RectTransform::Of(const Object& object) {
    // An exact type test: the class is final, and a dynamic_cast through
    // its two bases costs more than the rest of a hit test's visit.
    for (const auto& component : object.components()) {
        Component& candidate = *component;
        // Given a reference, typeid reports the object's real type; given a pointer, it would
        // report only the declared pointer type.
        if (typeid(candidate) == typeid(RectTransform)) return static_cast<RectTransform*>(&candidate);
    }
    return nullptr;
}

bool UIRect::Contains(math::Vec2 point) const {
    return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
}

// Even the size needs the climb, since stretched anchors take it from the parent's rect.
UIRect RectTransform::rect() const { return RectIn(ParentSpaceOf(*this).rect); }

math::Mat4 RectTransform::LocalToScreen() const { return SpaceOf(*this).toScreen; }

std::array<math::Vec2, 4> RectTransform::ScreenCorners() const {
    const ParentSpace space = SpaceOf(*this);
    const UIRect& r = space.rect;
    auto toScreen = [&](float x, float y) { return math::Vec2(space.toScreen * math::Vec4(x, y, 0.0f, 1.0f)); };
    return {toScreen(r.min.x, r.min.y), toScreen(r.min.x, r.max.y), toScreen(r.max.x, r.max.y),
            toScreen(r.max.x, r.min.y)};
}

std::optional<math::Vec2> RectTransform::ScreenToLocal(math::Vec2 screenPoint) const {
    const math::Mat4 toScreen = LocalToScreen();
    // A zero scale on any axis, here or in an ancestor, leaves no inverse. A uniform scale of
    // 0.0001 has a determinant of about 1e-12, right at the limit.
    if (std::abs(glm::determinant(toScreen)) < 1e-12f) return std::nullopt;
    // The pointer is a ray into the screen; it meets the element's z = 0 plane.
    const math::Mat4 toLocal = glm::inverse(toScreen);
    const math::Vec3 origin(toLocal * math::Vec4(screenPoint, 0.0f, 1.0f));
    // With w = 0 this is a direction, which translation does not move; the origin above has w = 1.
    const math::Vec3 direction(toLocal * math::Vec4(0.0f, 0.0f, 1.0f, 0.0f));
    if (std::abs(direction.z) < 1e-6f) return std::nullopt;
    // Steps along the ray to z = 0: with origin.z 6 and direction.z 2 it goes back three
    // directions.
    return math::Vec2(origin - direction * (origin.z / direction.z));
}

UIRect RectTransform::RectIn(const UIRect& parentRect) const {
    // Anchors 0 and 1 in a parent 800 wide with size.x -40 give a width of 760; a pivot of 0.5
    // then puts the rect at -380 to 380.
    const math::Vec2 extent = (anchorMax - anchorMin) * parentRect.size() + size;
    const math::Vec2 min = -pivot * extent;
    return {min, min + extent};
}

math::Vec2 RectTransform::PivotIn(const UIRect& parentRect) const {
    // Mixed per axis: anchors 0 and 1 with pivot 0.25 pick 0.25, which in a parent from -400 to
    // 400 is -200, before anchoredPosition is added.
    const math::Vec2 reference = glm::mix(anchorMin, anchorMax, pivot);
    return parentRect.min + reference * parentRect.size() + anchoredPosition;
}

math::Mat4 RectTransform::LocalToParent(const UIRect& parentRect) const {
    const math::Mat4 place = glm::translate(math::Mat4(1.0f), math::Vec3(PivotIn(parentRect), 0.0f));
    // Scale comes first, then rotation, then the move, so both act about the pivot, the local
    // origin.
    return place * glm::mat4_cast(transform().localRotation()) *
           glm::scale(math::Mat4(1.0f), transform().localScale());
}

math::Vec2 RectTransform::GetTweenValue(TweenChannel channel) const {
    switch (channel) {
        case TweenChannel::AnchoredPosition: return anchoredPosition;
        case TweenChannel::SizeDelta: return size;
        default: break;
    }
    engine().log().Write("ui: rect '" + object().name() + "' has only a position and a size to animate");
    return math::Vec2(0.0f);
}

void RectTransform::SetTweenValue(TweenChannel channel, math::Vec2 value) {
    if (channel == TweenChannel::AnchoredPosition) anchoredPosition = value;
    if (channel == TweenChannel::SizeDelta) size = value;
}

const RectTransform::ElementParts& RectTransform::Parts() const {
    const auto& components = object().components();
    // The count starts at 0 and the object holds at least this component, so the first call always
    // searches.
    if (_parts.componentCount == components.size()) return _parts;
    _parts = {};
    for (const auto& component : components) {
        // The first match wins. Unlike the exact test in Of, dynamic_cast also accepts derived
        // classes, which finding any kind of control requires.
        if (_parts.image == nullptr) _parts.image = dynamic_cast<Image*>(component.get());
        if (_parts.group == nullptr) _parts.group = dynamic_cast<PanelGroup*>(component.get());
        if (_parts.control == nullptr) _parts.control = dynamic_cast<Control*>(component.get());
    }
    _parts.componentCount = components.size();
    return _parts;
}
