/*
 * Splits a frame's wall time among its steps: BeginFrame sets a mark, and each EndStep books the
 * time since the mark and moves it on.
 */
#include "platform/engine/FrameStep.h"

std::string_view NameOf(FrameStep step) {
    switch (step) {
        case FrameStep::Start: return "start";
        case FrameStep::Input: return "input";
        case FrameStep::Physics: return "physics";
        case FrameStep::FrameCallbacks: return "frame_callbacks";
        case FrameStep::DelayedCalls: return "delayed_calls";
        case FrameStep::Animation: return "animation";
        case FrameStep::Rendering: return "rendering";
        case FrameStep::EndOfFrame: return "end_of_frame";
    }
    return "unknown";
}

void FrameStepTimes::BeginFrame() {
    ++_frames;
    _mark = Clock::now();
}

void FrameStepTimes::EndStep(FrameStep step) {
    // One reading closes this step and opens the next, so no time falls between them.
    const Clock::time_point now = Clock::now();
    _totals[static_cast<std::size_t>(step)] += now - _mark;
    _mark = now;
}

double FrameStepTimes::MicrosecondsPerFrame(FrameStep step) const {
    if (_frames == 0) return 0.0;
    // Keeps fractions: 4500 ns over 2 frames gives 2.25.
    const std::chrono::duration<double, std::micro> total = _totals[static_cast<std::size_t>(step)];
    return total.count() / static_cast<double>(_frames);
}
