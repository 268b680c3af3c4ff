#include "platform/time/Clock.h"

#include <algorithm>

void Clock::BeginFrame(float realSeconds) {
    realSeconds = std::max(realSeconds, 0.0f);
    _unscaledDeltaTime = realSeconds;
    _deltaTime = std::min(realSeconds, maximumDeltaTime) * _timeScale;
    _unscaledTime += _unscaledDeltaTime;
    _time += _deltaTime;
    _fixedAccumulator += _deltaTime;
    ++_frameCount;
}

bool Clock::TakeFixedStep() {
    if (_timeScale == 0.0f) return false;
    // Frame times such as 1/60 s do not sum exactly; a step that is due up to
    // rounding is due.
    const double step = _fixedDeltaTime;
    if (_fixedAccumulator < step * (1.0 - 1e-6)) return false;
    _fixedAccumulator = std::max(0.0, _fixedAccumulator - step);
    return true;
}
