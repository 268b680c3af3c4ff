#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/Engine.h"
#include "platform/scene/Object.h"
#include "platform/ui/Control.h"
#include "platform/ui/Image.h"
#include "platform/ui/PanelGroup.h"

namespace {

// The pointer as a ray into the screen, in some element's local units. It
// stays a ray (not a point) so that a rect turned out of the screen's plane
// is hit where the ray meets it.
struct LocalRay {
    math::Vec3 origin;
    math::Vec3 direction;
};

// Where the ray meets the local z = 0 plane; nothing when it runs along it.
bool PlaneHit(const LocalRay& ray, math::Vec2& point) {
    if (std::abs(ray.direction.z) < 1e-6f) return false;
    const float t = -ray.origin.z / ray.direction.z;
    point = math::Vec2(ray.origin + ray.direction * t);
    return true;
}

// The ray in the element's local units; false when a scale of 0 collapses
// the element and everything below it.
bool IntoElement(const RectTransform& element, const UIRect& parentRect, const LocalRay& ray, LocalRay& local) {
    const math::Vec3 scale = element.transform().localScale();
    if (std::abs(scale.x) < 1e-6f || std::abs(scale.y) < 1e-6f || std::abs(scale.z) < 1e-6f) return false;
    local = {ray.origin - math::Vec3(element.PivotIn(parentRect), 0.0f), ray.direction};
    // Most elements are neither turned nor scaled: they skip the arithmetic.
    const math::Quat rotation = element.transform().localRotation();
    if (rotation != math::Identity) {
        const math::Quat unturn = glm::conjugate(rotation);  // a unit quaternion's inverse
        local = {unturn * local.origin, unturn * local.direction};
    }
    if (scale != math::Vec3(1.0f)) local = {local.origin / scale, local.direction / scale};
    return true;
}

// One element as the pointer sees it, passed down to its children.
struct Space {
    LocalRay ray;            // in the element's local units
    UIRect rect;        // the element's rect
    GroupState groups;  // of the groups on it and above it
    Control* control;   // nearest control on it or above it, or null
};

bool TakesTouches(const Image* image) { return image != nullptr && image->enabled() && image->takesTouches; }

// Children before their parent, last child first: the first hit is the topmost.
bool CastInto(const Object& object, const Space& above, UIHit& hit) {
    if (!object.activeSelf()) return false;
    const RectTransform* element = RectTransform::Of(object);
    if (element == nullptr) return false;
    const auto children = object.transform().children();
    // Most elements are labels and pictures without children: nothing there can be hit.
    if (children.empty() && !TakesTouches(element->image())) return false;
    Space here = above;
    if (const PanelGroup* group = element->group(); group != nullptr && group->enabled()) {
        here.groups = above.groups.Within(*group);
        if (!here.groups.blocksTouches) return false;
    }
    if (Control* control = element->control(); control != nullptr && control->enabled()) here.control = control;
    if (!IntoElement(*element, above.rect, above.ray, here.ray)) return false;
    here.rect = element->RectIn(above.rect);

    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        if (CastInto((*child)->object(), here, hit)) return true;
    }
    Image* image = element->image();
    if (!TakesTouches(image)) return false;
    math::Vec2 point;
    if (!PlaneHit(here.ray, point) || !here.rect.Contains(point)) return false;
    hit = {image, here.control};
    return true;
}

}  // namespace

math::Vec2 Canvas::screenSize() const { return engine().input().screenSize(); }

float Canvas::scaleFactor() const {
    const math::Vec2 screen = screenSize();
    if (!(screen.x > 0.0f && screen.y > 0.0f)) return 1.0f;
    return std::min(screen.x / referenceSize.x, screen.y / referenceSize.y);
}

math::Mat4 Canvas::CanvasToScreen() const { return glm::scale(math::Mat4(1.0f), math::Vec3(scaleFactor())); }

UIHit Canvas::Raycast(math::Vec2 screenPoint) const {
    UIHit hit;
    if (!IsActiveAndEnabled()) return hit;
    const GroupState groups = GroupState::Of(object());
    if (!groups.blocksTouches) return hit;
    const Space start{{math::Vec3(screenPoint / scaleFactor(), 0.0f), math::Vec3(0.0f, 0.0f, 1.0f)}, rect(), groups,
                     nullptr};
    const auto children = object().transform().children();
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        if (CastInto((*child)->object(), start, hit)) break;
    }
    return hit;
}

void Canvas::OnCreate() { engine().ui().AddCanvas(*this); }

void Canvas::OnDestroyed() { engine().ui().RemoveCanvas(*this); }
