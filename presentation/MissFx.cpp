#include "presentation/MissFx.h"

#include "core/SceneReference.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tween.h"
#include "platform/ui/PanelGroup.h"

namespace {

constexpr float kPopInScale = 0.6f;     // of full size, at the start
constexpr float kPopInShare = 0.2f;     // of the duration, to full size
constexpr float kRise = 0.6f;           // world units over the whole life
constexpr float kFadeDelayShare = 0.6f;  // full opacity for this share of the life

}  // namespace

void MissFx::DoMissFx(math::Vec3 position) {
    PanelGroup& group = Referenced(panel, "MissFx", "panel");
    tween::Kill(transform(), false);
    tween::Kill(group, false);
    transform().SetPosition(position);
    transform().SetLocalScale(math::Vec3(kPopInScale));
    group.SetAlpha(1.0f);
    tween::ScaleTo(transform(), 1.0f, kPopInShare * duration).Ease(Ease::OutBack);
    tween::MoveTo(transform(), position + kRise * math::Up, duration).Ease(Ease::OutCubic);
    tween::FadeTo(group, 0.0f, (1.0f - kFadeDelayShare) * duration).Delay(kFadeDelayShare * duration);
}
