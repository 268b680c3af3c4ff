/*
 * Formats an amount as short text and animates the pop-up that carries it, with a rise and a
 * delayed shrink whose end hands the object to the pool. DoMoneyFx sets text, position, scale and
 * facing afresh, so new and reused pop-ups start alike. It needs a GameDirector that has a camera
 * placement manager.
 */
#include "presentation/MoneyFx.h"

#include <fmt/format.h>

#include "core/GameDirector.h"
#include "core/PoolManager.h"
#include "core/SceneReference.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Label.h"
#include "presentation/CameraPlacementManager.h"

namespace {

CameraPlacementManager& CameraRig() {
    GameDirector& director = Referenced(GameDirector::instance(), "MoneyFx", "GameDirector::instance()");
    return Referenced(director.cameraPlacementManager, "MoneyFx", "the director's cameraPlacementManager");
}

}  // namespace

std::string MoneyFx::MoneyText(std::int32_t moneyAmount) {
    // Single precision on purpose: 999,999,999 shows as +1000.00M. fmt
    // ignores the locale unless asked, so the separator is always a point.
    const float amount = static_cast<float>(moneyAmount);
    // The limits are tested on the integer from the largest down: 999,999 still shows as
    // +1000.00K, and 1,000,000 is the first amount in M.
    if (moneyAmount > 999'999'999) return fmt::format("+{:.2f}B", amount / 1'000'000'000.0f);
    if (moneyAmount > 999'999) return fmt::format("+{:.2f}M", amount / 1'000'000.0f);
    if (moneyAmount > 1000) return fmt::format("+{:.2f}K", amount / 1000.0f);
    return fmt::format("+{}", moneyAmount);
}

void MoneyFx::DoMoneyFx(math::Vec3 position, std::int32_t moneyAmount) {
    moneyText->text = MoneyText(moneyAmount);
    // Tweens left on this transform would otherwise go on changing the pose set below.
    tween::Kill(transform(), false);
    transform().SetPosition(position);
    // A pop-up from the pool comes back at scale zero and would stay invisible without this.
    transform().SetLocalScale(math::Vec3(1.0f));
    transform().LookAt(CameraRig().transform().position(), math::Up);
    tween::MoveTo(transform(), position + 0.5f * math::Up, duration);
    // With a duration of 1 the shrink waits 0.6 s and lasts 0.4 s, so it ends when the rise does.
    tween::ScaleTo(transform(), math::Vec3(0.0f), 0.4f * duration)
        .Delay(0.6f * duration)
        .OnComplete([this] { PoolManager<MoneyFx>::AddObjectToPool(*this); });
}
