#include "scenes/ScreenAnchor.h"

#include "core/SceneReference.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

void ScreenAnchor::OnFrame() {
    Object* followed = target.get();
    if (followed == nullptr || followed->IsDestroyed()) {
        scene().Destroy(object());
        return;
    }
    const Canvas& on = Referenced(canvas, "ScreenAnchor", "canvas");
    const math::Vec3 screen = Referenced(camera, "ScreenAnchor", "camera")
                                  .WorldToScreenPoint(followed->transform().position(), engine().input().screenSize());
    RectTransform& rect = Referenced(RectTransform::Of(object()), "ScreenAnchor", "its RectTransform");
    rect.anchoredPosition = math::Vec2(screen) / on.scaleFactor();
    // Behind the camera it shows nothing.
    transform().SetLocalScale(screen.z > 0.0f ? followed->transform().lossyScale() : math::Vec3(0.0f));
}
