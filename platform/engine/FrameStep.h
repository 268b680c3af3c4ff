#pragma once
// The steps of Engine::RunFrame, in frame order, and what a frame's wall
// time splits into: each step's time runs from the end of the one before
// it (the first from the start of the frame) to its own end.
#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string_view>

enum class FrameStep {
    Start,          // the frame feed and the clock, then before-first-frame steps
    Input,          // input sampling and UI event routing
    Physics,        // every fixed step: physics-step callbacks, simulation, trigger contacts
    FrameCallbacks, // per-frame callbacks
    DelayedCalls,   // delayed calls and routines, then the publisher SDK's ready listener
    Animation,      // the animation service
    Rendering,      // camera placement and the draw list
    EndOfFrame,     // removals, audio, a pending scene load, the frame feed's end
};
inline constexpr std::size_t kFrameStepCount = 8;

// Lower case, for figure names ("frame_step_us_physics").
std::string_view NameOf(FrameStep step);

// Adds up, per step, the wall time of the frames run while it is attached
// (Engine::AttachFrameStepTimes). Timing costs two clock reads per step, so
// a benchmark measures its whole-frame figures in frames without it.
class FrameStepTimes {
public:
    using Clock = std::chrono::steady_clock;

    // Called by the engine.
    void BeginFrame();
    void EndStep(FrameStep step);

    std::int64_t frames() const { return _frames; }
    // Mean microseconds per frame spent in `step`; 0 before the first frame.
    double MicrosecondsPerFrame(FrameStep step) const;

private:
    std::array<Clock::duration, kFrameStepCount> _totals{};
    Clock::time_point _mark{};
    std::int64_t _frames = 0;
};
