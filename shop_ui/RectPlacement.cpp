/*
 * Converts between screen points and anchored positions by way of the element's parent. One method
 * reads where a pivot is on the screen; the other finds the anchored position that would bring a
 * pivot there, without moving the element.
 */
#include "shop_ui/RectPlacement.h"

#include <optional>

#include "platform/scene/Object.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace {

struct ParentPoint {
    UIRect parentRect;  // in the parent's local units
    math::Vec2 point;   // the screen point in the same units
};

// The parent is a canvas or another element; elements lie only below those.
std::optional<ParentPoint> InParent(const RectTransform& rect, math::Vec2 screenPoint) {
    const Transform* parent = rect.transform().parent();
    if (parent == nullptr) return std::nullopt;
    if (const Canvas* canvas = parent->object().GetComponent<Canvas>()) {
        const math::Vec4 local = glm::inverse(canvas->CanvasToScreen()) * math::Vec4(screenPoint, 0.0f, 1.0f);
        return ParentPoint{canvas->rect(), math::Vec2(local)};
    }
    const RectTransform* parentRect = RectTransform::Of(parent->object());
    if (parentRect == nullptr) return std::nullopt;
    const std::optional<math::Vec2> local = parentRect->ScreenToLocal(screenPoint);
    if (!local) return std::nullopt;
    return ParentPoint{parentRect->rect(), *local};
}

}  // namespace

math::Vec2 RectPlacement::PivotOnScreen(const RectTransform& rect) {
    // An element's local origin is its pivot.
    return math::Vec2(rect.LocalToScreen() * math::Vec4(0.0f, 0.0f, 0.0f, 1.0f));
}

math::Vec2 RectPlacement::AnchoredPositionAt(const RectTransform& rect, math::Vec2 screenPoint) {
    const std::optional<ParentPoint> target = InParent(rect, screenPoint);
    // Without a usable parent space the element stays where it is.
    if (!target) return rect.anchoredPosition;
    // Moves by the gap between the pivot's present place and the wanted point, both in parent
    // units: anchored x 20, pivot at 100 and point at 300 give 220.
    return rect.anchoredPosition + (target->point - rect.PivotIn(target->parentRect));
}
