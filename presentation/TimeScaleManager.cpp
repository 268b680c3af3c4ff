/*
 * Changes the engine clock's speed and keeps the fixed step in proportion to it. Pausing,
 * restoring and both timed effects all go through SetTimeScale, which alone writes to the clock.
 * The effects are coroutines on the engine's scheduler, held by one remembered routine id; a pause
 * does not stop them, they read its flag on each pass. OnBeforeFirstFrame captures the plain step
 * and the default speed that the other methods build on.
 */
#include "presentation/TimeScaleManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/OverrideSwitch.h"
#include "platform/engine/Engine.h"

namespace {

// Equal up to a millionth of the larger magnitude (with a floor of a few
// subnormals), so 0 is matched only by 0 and subnormals.
bool Approximately(float a, float b) {
    // With a and b both 0 the relative tolerance is 0, and 0 < 0 is false; the floor is what lets
    // 0 equal 0.
    const float floor = 8.0f * std::numeric_limits<float>::denorm_min();
    return std::fabs(b - a) < std::max(0.000001f * std::max(std::fabs(a), std::fabs(b)), floor);
}

float Clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }

}  // namespace

TimeScaleManager* TimeScaleManager::instance() {
    // A manager whose object is destroyed counts as none, so OnCreate lets the next one take its
    // place.
    TimeScaleManager* held = _instance.get();
    return (held != nullptr && !held->object().IsDestroyed()) ? held : nullptr;
}

float TimeScaleManager::timeScale() const { return engine().clock().timeScale(); }

void TimeScaleManager::SetTimeScale(float value) {
    Clock& clock = engine().clock();
    clock.SetTimeScale(value);
    // The step follows the scale the clock took, so a negative scale does
    // not ask for a negative step.
    const float applied = clock.timeScale();
    // With a plain step of 0.02, scale 0.5 gives 0.01 and scale 2 gives 0.04. Scale 0 would give a
    // step of 0, hence the separate case.
    clock.SetFixedDeltaTime(Approximately(applied, 0.0f) ? _originalFixedDeltaTime
                                                         : _originalFixedDeltaTime * applied);
}

bool TimeScaleManager::isInNormalTimeScale() const { return Approximately(_defaultTimeScale, timeScale()); }

void TimeScaleManager::RestoreTimeScale() { SetTimeScale(_defaultTimeScale); }

void TimeScaleManager::Pause() {
    _paused = true;
    // Read before the clock is stopped, or Resume would bring back 0.
    _timeScaleAtPause = timeScale();
    SetTimeScale(0.0f);
}

void TimeScaleManager::Resume() {
    _paused = false;
    // A running effect replaces this value on its next pass with the scale for its own elapsed
    // time.
    SetTimeScale(_timeScaleAtPause);
}

void TimeScaleManager::PlaySlowMotionEffect(float targetTimeScale, float duration, float easeInDuration,
                                            float easeOutDuration) {
    StartEffect(SlowMotion(_defaultTimeScale, targetTimeScale, duration, easeInDuration, easeOutDuration));
}

void TimeScaleManager::AnimateTimeScale(float targetTimeScale, float duration) {
    // The current scale is read before StartEffect stops the last effect, so a ramp that cuts into
    // a slow motion goes on from the scale reached there.
    StartEffect(Ramp(timeScale(), targetTimeScale, duration));
}

void TimeScaleManager::StopTimeAnimation() { engine().scheduler().StopRoutine(_lastRoutine); }

void TimeScaleManager::StartEffect(Routine routine) {
    // Must come before the id is overwritten: the old effect could no longer be stopped, and both
    // would write the scale.
    StopTimeAnimation();
    _lastRoutine = engine().scheduler().StartRoutine(this, std::move(routine));
}

void TimeScaleManager::OnCreate() {
    TimeScaleManager* current = instance();
    if (current == nullptr) {
        _instance = MakeRef(*this);
    } else if (current != this) {
        scene().Destroy(object());
    }
}

void TimeScaleManager::OnBeforeFirstFrame() {
    // Taken before SetTimeScale below, which would otherwise leave an already scaled step as the
    // base for every later one.
    _originalFixedDeltaTime = engine().clock().fixedDeltaTime();
    const OverrideProfile* profile = overrideSwitch != nullptr ? overrideSwitch->ActiveProfile() : nullptr;
    if (profile != nullptr && profile->overrideTimeScale) _defaultTimeScale = profile->timeScale;
    SetTimeScale(_defaultTimeScale);
}

// "Wait one frame" below: wait the current frame's real length, then count
// the then-current frame's real length as elapsed.
Routine TimeScaleManager::SlowMotion(float initialTimeScale, float targetTimeScale, float duration,
                                     float easeInDuration, float easeOutDuration) {
    const Clock& clock = engine().clock();
    float t = 0.0f;
    while (t < duration) {
        if (_paused) {
            // Cancels the frame's addition below, so t stands still.
            t -= clock.unscaledDeltaTime();
            SetTimeScale(0.0f);
        } else if (t < easeInDuration) {
            // From 1 to 0.2 with an ease-in of 0.5, t = 0.25 gives 1 + 0.5 * -0.8 = 0.6. The clamp
            // also covers a t just below 0, left by a pause at the very start when the next frame
            // is shorter.
            SetTimeScale(initialTimeScale + Clamp01(t / easeInDuration) * (targetTimeScale - initialTimeScale));
        } else if (t > duration - easeOutDuration) {
            const float easeOutStart = duration - easeOutDuration;
            SetTimeScale(targetTimeScale +
                         Clamp01((t - easeOutStart) / easeOutDuration) * (initialTimeScale - targetTimeScale));
        } else {
            SetTimeScale(targetTimeScale);
        }
        co_await WaitRealSeconds{clock.unscaledDeltaTime()};
        t += clock.unscaledDeltaTime();
    }
    // The last pass stops short of the end, so the exact scale is set here; a duration of 0 skips
    // the loop and does only this.
    SetTimeScale(initialTimeScale);
}

Routine TimeScaleManager::Ramp(float initialTimeScale, float targetTimeScale, float duration) {
    const Clock& clock = engine().clock();
    float t = 0.0f;
    while (t < duration) {
        if (_paused) {
            t -= clock.unscaledDeltaTime();
            SetTimeScale(0.0f);
        } else {
            SetTimeScale(initialTimeScale + Clamp01(t / duration) * (targetTimeScale - initialTimeScale));
        }
        co_await WaitRealSeconds{clock.unscaledDeltaTime()};
        t += clock.unscaledDeltaTime();
    }
    // Lands exactly on the target. A duration of 0 skips the loop, and with it the division, and
    // jumps straight here.
    SetTimeScale(targetTimeScale);
}
