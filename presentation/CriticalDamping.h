#pragma once
// The critically damped step that every smoothed camera value takes: it
// eases from `current` towards `target` without overshooting, in about
// `smoothTime` seconds, carrying `velocity` (updated in place) from one
// call to the next. The exponential decay is the usual cubic polynomial
// approximation. The change is limited to maxSpeed x smoothTime (per call
// for a number, by length for a vector); a step that would pass the target
// lands on it and zeroes the velocity. Smoothing times below 0.0001 s are
// taken as 0.0001 s.
#include <limits>

#include "platform/math/Math.h"

inline constexpr float kUnlimitedSpeed = std::numeric_limits<float>::infinity();

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime);
math::Vec3 SmoothDamp(math::Vec3 current, math::Vec3 target, math::Vec3& velocity, float smoothTime, float maxSpeed,
                      float deltaTime);
