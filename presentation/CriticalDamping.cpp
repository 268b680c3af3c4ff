/*
 * Advances a critically damped spring by one time step, in one overload for a number and one for a
 * vector. Both limit the distance to the target, shrink distance and velocity by a shared decay
 * factor, and stop on the target if the step would pass it. The caller keeps one velocity per
 * smoothed value between calls.
 */
#include "presentation/CriticalDamping.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace {

// The decay of one step: 1 / e^x by its cubic approximation, with x = omega x dt.
float Decay(float omega, float deltaTime) {
    const float x = omega * deltaTime;
    return 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
}

}  // namespace

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float decay = Decay(omega, deltaTime);
    // With kUnlimitedSpeed this is infinite, and the clamp below changes nothing.
    const float maxChange = maxSpeed * smoothTime;
    const float change = std::clamp(current - target, -maxChange, maxChange);
    const float limitedTarget = current - change;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = limitedTarget + (change + temp) * decay;
    // Equal answers mean the target was reached or passed: going from 0 to 10, an output of 10.2
    // gives true and true, so the step lands on 10.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        velocity = 0.0f;
    }
    return output;
}

math::Vec3 SmoothDamp(math::Vec3 current, math::Vec3 target, math::Vec3& velocity, float smoothTime, float maxSpeed,
                      float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float decay = Decay(omega, deltaTime);
    const float maxChange = maxSpeed * smoothTime;
    math::Vec3 change = current - target;
    const float length = glm::length(change);
    // Scaling the whole vector keeps its direction, which a clamp on each axis would not.
    if (length > maxChange) change *= maxChange / length;
    const math::Vec3 limitedTarget = current - change;
    const math::Vec3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    math::Vec3 output = limitedTarget + (change + temp) * decay;
    // A positive dot product means the output lies beyond the target in the direction of travel.
    if (glm::dot(target - current, output - target) > 0.0f) {
        output = target;
        velocity = math::Vec3(0.0f);
    }
    return output;
}
