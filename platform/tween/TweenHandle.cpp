/*
 * The option setters look up their animation through the service and write straight into its
 * record, so a running animation follows a new ease from its next update on. A handle whose
 * animation has ended fails the lookup; setters then log and change nothing, and still return the
 * handle so a chain goes on. IsActive and Kill use the lookup that does not log, since asking
 * about a finished animation is ordinary.
 */
#include "platform/tween/TweenHandle.h"

#include <algorithm>
#include <utility>

#include "platform/services/Log.h"
#include "platform/tween/TweenService.h"

// An empty handle (default-made) ignores everything: there is no service to log to.

TweenHandle& TweenHandle::Ease(::Ease ease) {
    if (auto* record = _service ? _service->Resolve(*this, "Ease") : nullptr) record->ease = ease;
    return *this;
}

TweenHandle& TweenHandle::Overshoot(float overshoot) {
    if (auto* record = _service ? _service->Resolve(*this, "Overshoot") : nullptr) {
        record->easeParams.overshoot = overshoot;
    }
    return *this;
}

TweenHandle& TweenHandle::Elastic(float amplitude, float period) {
    if (auto* record = _service ? _service->Resolve(*this, "Elastic") : nullptr) {
        record->easeParams.amplitude = amplitude;
        record->easeParams.period = period;
    }
    return *this;
}

TweenHandle& TweenHandle::Delay(float seconds) {
    auto* record = _service ? _service->Resolve(*this, "Delay") : nullptr;
    if (!record) return *this;
    // The second test covers a delay already partly counted: after one pass of 0.1 s `elapsed` is
    // 0.1 and the delay is fixed.
    if (record->state != TweenService::State::Waiting || record->elapsed > 0.0f) {
        _service->_log.Write("tween: Delay set after the animation started waiting; set it right after creating it");
        return *this;
    }
    record->delay = std::max(seconds, 0.0f);
    return *this;
}

TweenHandle& TweenHandle::Loops(int count, LoopMode mode) {
    auto* record = _service ? _service->Resolve(*this, "Loops") : nullptr;
    if (!record) return *this;
    if (count == 0) count = 1;
    if (count < 0) count = -1;
    // With a duration of 0 each loop uses up no time, so the loop-counting `while` in
    // TweenService::Step would not end for an endless animation.
    if (count < 0 && record->duration <= 0.0f) {
        _service->_log.Write("tween: an endless loop needs a duration above 0; it plays once");
        count = 1;
    }
    record->loops = count;
    record->loopMode = mode;
    return *this;
}

TweenHandle& TweenHandle::RealTime(bool realTime) {
    if (auto* record = _service ? _service->Resolve(*this, "RealTime") : nullptr) record->realTime = realTime;
    return *this;
}

TweenHandle& TweenHandle::OnStart(TweenCallback callback) {
    if (auto* record = _service ? _service->Resolve(*this, "OnStart") : nullptr) {
        // `_slot` can be used directly because Resolve has just matched it to a live record. The
        // flag in the record tells Step whether there is a callback to run.
        _service->SetCallback(_service->ExtraAt(_slot).onStart, record->hasStart, std::move(callback), "OnStart");
    }
    return *this;
}

TweenHandle& TweenHandle::OnUpdate(TweenCallback callback) {
    if (auto* record = _service ? _service->Resolve(*this, "OnUpdate") : nullptr) {
        _service->SetCallback(_service->ExtraAt(_slot).onUpdate, record->hasUpdate, std::move(callback), "OnUpdate");
    }
    return *this;
}

TweenHandle& TweenHandle::OnComplete(TweenCallback callback) {
    if (auto* record = _service ? _service->Resolve(*this, "OnComplete") : nullptr) {
        _service->SetCallback(_service->ExtraAt(_slot).onComplete, record->hasComplete, std::move(callback),
                              "OnComplete");
    }
    return *this;
}

bool TweenHandle::IsActive() const { return _service && _service->Find(*this); }

void TweenHandle::Kill(bool complete) {
    if (auto* record = _service ? _service->Find(*this) : nullptr) {
        _service->KillRecord(*record, _service->ExtraAt(_slot), complete);
    }
}
