#include "scenes/ScreenAnchor.h"

#include "core/SceneReference.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

std::optional<ScreenAnchor::Place> ScreenAnchor::PlaceNow() {
    Object* followed = target.get();
    if (followed == nullptr || followed->IsDestroyed()) return std::nullopt;
    const Canvas& on = Referenced(canvas, "ScreenAnchor", "canvas");
    const math::Vec3 screen = Referenced(camera, "ScreenAnchor", "camera")
                                  .WorldToScreenPoint(followed->transform().position(), engine().input().screenSize());
    // Behind the camera it shows nothing.
    return Place{math::Vec2(screen) / on.scaleFactor(),
                 screen.z > 0.0f ? followed->transform().lossyScale() : math::Vec3(0.0f)};
}

void ScreenAnchor::OnFrame() {
    Object* followed = target.get();
    if (followed == nullptr || followed->IsDestroyed()) {
        scene().Destroy(object());
        return;
    }
    // Where the element sits only shows (it takes no touches). Without a draw
    // list it is left where it is; the first frame that builds one places it
    // before drawing, so nothing shows out of place.
    if (!engine().IsRenderingEnabled()) return;
    // A target shrunk to nothing (a pop-up waiting in its pool) hides the
    // element where it is; the first frame it has grown places it again.
    if (followed->transform().localScale() == math::Vec3(0.0f)) {
        transform().SetLocalScale(math::Vec3(0.0f));
        return;
    }
    const Place place = *PlaceNow();
    RectTransform& rect = Referenced(RectTransform::Of(object()), "ScreenAnchor", "its RectTransform");
    rect.anchoredPosition = place.anchoredPosition;
    transform().SetLocalScale(place.scale);
}
