#pragma once
// The game clock. Game time runs at `timeScale` times real time and drives
// the fixed physics steps, game-time animations and delayed calls; real
// (unscaled) time drives real-time animations and waits. Times in seconds.
#include <cstdint>

class Clock {
public:
    float timeScale() const { return _timeScale; }
    // Negative scales are taken as 0.
    void SetTimeScale(float scale) { _timeScale = scale > 0.0f ? scale : 0.0f; }

    // Length of one physics step in game seconds; may change at run time.
    float fixedDeltaTime() const { return _fixedDeltaTime; }
    // Steps shorter than 0.0001 s are taken as 0.0001 s.
    void SetFixedDeltaTime(float seconds) { _fixedDeltaTime = seconds > 0.0001f ? seconds : 0.0001f; }

    // A frame never advances game time by more than this many real seconds
    // (times the scale), so a stall does not run hundreds of physics steps.
    static constexpr float maximumDeltaTime = 0.333f;

    float deltaTime() const { return _deltaTime; }                  // game seconds of this frame
    float unscaledDeltaTime() const { return _unscaledDeltaTime; }  // real seconds of this frame
    double time() const { return _time; }
    double unscaledTime() const { return _unscaledTime; }
    std::int64_t frameCount() const { return _frameCount; }

    // Engine: starts a frame that lasted `realSeconds`.
    void BeginFrame(float realSeconds);
    // Engine: true while another fixed step is due this frame; consumes it.
    bool TakeFixedStep();

private:
    float _timeScale = 1.0f;
    float _fixedDeltaTime = 0.02f;
    float _deltaTime = 0.0f;
    float _unscaledDeltaTime = 0.0f;
    double _time = 0.0;
    double _unscaledTime = 0.0;
    double _fixedAccumulator = 0.0;
    std::int64_t _frameCount = 0;
};
