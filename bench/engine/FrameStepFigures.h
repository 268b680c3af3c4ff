#pragma once
// Each step's share of a frame, as "figure frame_step_us_<step>" lines: the
// mean microseconds per frame that the frames run with `times` attached
// spent in the step. The steps add up to the frame.
#include <cstdio>
#include <string>

#include "platform/engine/FrameStep.h"

inline void PrintFrameStepFigures(const FrameStepTimes& times, const std::string& prefix = "frame_step_us_") {
    for (std::size_t i = 0; i < kFrameStepCount; ++i) {
        const auto step = static_cast<FrameStep>(i);
        std::printf("figure %s%.*s %.2f us\n", prefix.c_str(), static_cast<int>(NameOf(step).size()), NameOf(step).data(),
                    times.MicrosecondsPerFrame(step));
    }
}
