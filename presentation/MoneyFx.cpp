/*
 * Runs one pop-up through punch, hold, fade and return to the pool, driven by tweens. Scale and
 * movement are tweened on the transform and the fade on this component, so stopping a pop-up takes
 * a kill on both. The running and fading flags, with the starting point, tell callers whether a
 * payment may still join.
 */
#include "presentation/MoneyFx.h"

#include <algorithm>
#include <limits>

#include <fmt/format.h>

#include "core/GameDirector.h"
#include "core/ICameraRig.h"
#include "core/PoolManager.h"
#include "core/SceneReference.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Label.h"

namespace {

constexpr float kPunchSeconds = 0.18f;
constexpr float kPunchFromScale = 0.6f;  // even its first frame stays readable
constexpr float kHoldShare = 0.6f;  // of the life, before the fade
constexpr float kSameSpot = 0.01f;  // world units

ICameraRig& CameraRig() {
    GameDirector& director = Referenced(GameDirector::instance(), "MoneyFx", "GameDirector::instance()");
    return Referenced(director.cameraPlacementManager, "MoneyFx", "the director's cameraPlacementManager");
}

// Caps the 64-bit sum at 2,147,483,647, the most MoneyText can take, so a larger total shows as
// +2.15B.
std::int32_t Shown(std::int64_t amount) {
    return static_cast<std::int32_t>(std::min<std::int64_t>(amount, std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

std::string MoneyFx::MoneyText(std::int32_t moneyAmount) {
    // Single precision on purpose: 999,999,999 shows as +1000.00M. fmt
    // ignores the locale unless asked, so the separator is always a point.
    const float amount = static_cast<float>(moneyAmount);
    // Units are chosen before rounding, so 999,999 shows as +1000.00K and 1,000,000 as +1.00M.
    if (moneyAmount > 999'999'999) return fmt::format("+{:.2f}B", amount / 1'000'000'000.0f);
    if (moneyAmount > 999'999) return fmt::format("+{:.2f}M", amount / 1'000'000.0f);
    if (moneyAmount > 1000) return fmt::format("+{:.2f}K", amount / 1000.0f);
    return fmt::format("+{}", moneyAmount);
}

void MoneyFx::DoMoneyFx(math::Vec3 position, std::int32_t moneyAmount) {
    _shownAmount = moneyAmount;
    moneyText->text = MoneyText(moneyAmount);
    tween::Kill(transform(), false);
    tween::Kill(this, false);
    SetTextAlpha(1.0f);
    _running = true;
    _fading = false;
    _origin = position;
    transform().SetPosition(position);
    // Needs the position set above, as the facing is worked out from where the pop-up stands.
    transform().LookAt(CameraRig().RigPosition(), math::Up);
    PunchIn();
    tween::MoveTo(transform(), position + 0.5f * math::Up, duration);
    // With a duration of 1 s the fade waits 0.6 s and lasts 0.4 s, ending together with the rise.
    tween::To(
        this, [this] { return _textAlpha; }, [this](float alpha) { SetTextAlpha(alpha); }, 0.0f,
        (1.0f - kHoldShare) * duration)
        .Delay(kHoldShare * duration)
        .Ease(Ease::InQuad)
        .OnStart([this] { _fading = true; })
        .OnComplete([this] { Finish(); });
}

void MoneyFx::AddMoney(std::int32_t moneyAmount) {
    // Movement and fade are left alone, so a payment never extends the life: 600 and then 600
    // shows +1.20K.
    _shownAmount += moneyAmount;
    moneyText->text = MoneyText(Shown(_shownAmount));
    PunchIn();
}

bool MoneyFx::IsHoldingAt(math::Vec3 position) const { return IsRunningAt(position) && !_fading; }

bool MoneyFx::IsRunningAt(math::Vec3 position) const {
    // Compares the starting point, because the transform itself rises by half a unit.
    return _running && glm::length(position - _origin) < kSameSpot;
}

void MoneyFx::Finish() {
    // Keeps a second call from putting the same pop-up into the pool twice.
    if (!_running) return;
    _running = false;
    tween::Kill(transform(), false);
    tween::Kill(this, false);
    ReturnToPool();
}

void MoneyFx::ReturnToPool() {
    transform().SetLocalScale(math::Vec3(0.0f));
    PoolManager<MoneyFx>::AddObjectToPool(*this);
}

// A punch during an earlier one takes over the scale from where it is; both end at full size.
void MoneyFx::PunchIn() {
    transform().SetLocalScale(math::Vec3(kPunchFromScale));
    tween::ScaleTo(transform(), math::Vec3(1.0f), kPunchSeconds).Ease(Ease::OutBack);
}

void MoneyFx::SetTextAlpha(float alpha) {
    _textAlpha = alpha;
    moneyText->colour.a = alpha;
}
