#pragma once
// Owner of the game clock's speed. Every change of the time scale goes
// through here, so the fixed physics step follows it (step = the step taken
// before the first frame x scale; the plain step at scale 0) and physics stays smooth
// in slow motion. It knows the game's normal speed (1, or the override
// profile's time scale), pauses and resumes, and runs two timed effects: a
// slow motion with linear ease-in and ease-out, and a linear ramp. Both
// effects measure real time, so they go on while the clock is slowed or
// stopped; at most one runs, a new one stops the last.
//
// One per scene, reachable as instance(); a second one in the scene
// destroys its object at creation.
#include "core/ITimeScale.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/time/Routine.h"
#include "platform/time/Scheduler.h"

struct OverrideSwitch;

class TimeScaleManager : public Component, public ITimeScale {
public:
    const OverrideSwitch* overrideSwitch = nullptr;  // scene data; none: no override

    // The scene's manager; null when there is none or its object was destroyed.
    static TimeScaleManager* instance();

    float timeScale() const;
    // Negative and NaN scales are taken as 0, as the clock takes them.
    void SetTimeScale(float value) override;
    // The game's normal speed: 1, or the override profile's time scale.
    float defaultTimeScale() const { return _defaultTimeScale; }
    bool isInNormalTimeScale() const;
    void RestoreTimeScale() override;

    // Pair each Pause with one Resume: a second Pause records the stopped
    // clock, and the Resume after it leaves the clock stopped. While paused a
    // running effect holds the scale at 0 and its time stands still.
    void Pause();
    void Resume();

    // Durations in real seconds. The effect starts from the default time
    // scale, whatever the clock runs at now, and ends back there.
    void PlaySlowMotionEffect(float targetTimeScale, float duration, float easeInDuration, float easeOutDuration);
    // A ramp from the current scale to the target over `duration` real seconds.
    void AnimateTimeScale(float targetTimeScale, float duration);
    // Stops the running effect; the scale stays where it left it.
    void StopTimeAnimation();

    void OnCreate() override;
    void OnBeforeFirstFrame() override;

private:
    Routine SlowMotion(float initialTimeScale, float targetTimeScale, float duration, float easeInDuration,
                       float easeOutDuration);
    Routine Ramp(float initialTimeScale, float targetTimeScale, float duration);
    void StartEffect(Routine routine);

    float _originalFixedDeltaTime = 0.02f;  // game seconds, taken before the first frame
    float _defaultTimeScale = 1.0f;
    RoutineId _lastRoutine = 0;  // 0: none started yet; stopping a finished one does nothing
    bool _paused = false;
    float _timeScaleAtPause = 0.0f;

    static inline Ref<TimeScaleManager> _instance;
};
