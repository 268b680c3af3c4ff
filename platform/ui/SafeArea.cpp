/*
 * Converts the screen's insets from pixels to canvas units and writes them into the element's
 * rect, at creation and on each frame, so layout values set on that rect elsewhere are
 * overwritten.
 */
#include "platform/ui/SafeArea.h"

#include "platform/engine/Engine.h"
#include "platform/scene/Object.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

void SafeArea::OnCreate() { Fit(); }

void SafeArea::OnFrame() { Fit(); }

void SafeArea::Fit() {
    const Transform* parent = transform().parent();
    const Canvas* canvas = parent != nullptr ? parent->object().GetComponent<Canvas>() : nullptr;
    RectTransform* rect = RectTransform::Of(object());
    if (canvas == nullptr || rect == nullptr) {
        if (!_reported) engine().log().Write("ui: safe area '" + object().name() + "' needs a rect directly on a canvas");
        _reported = true;
        return;
    }
    const ScreenInsets insets = engine().input().safeAreaInsets();
    const float units = 1.0f / canvas->scaleFactor();
    rect->anchorMin = math::Vec2(0.0f);
    rect->anchorMax = math::Vec2(1.0f);
    rect->pivot = math::Vec2(0.5f);
    // The anchors span the parent, so a negative size shrinks it: with scale 2, top 100 and bottom
    // 40, the height loses 70 units and the centre drops 15, leaving 50 above and 20 below.
    rect->size = -math::Vec2(insets.left + insets.right, insets.top + insets.bottom) * units;
    rect->anchoredPosition = math::Vec2(insets.left - insets.right, insets.bottom - insets.top) * 0.5f * units;
}
