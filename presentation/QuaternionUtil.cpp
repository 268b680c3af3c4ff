/*
 * Treats rotations as 4-vectors so that scalar damping and plain addition can work on them, then
 * brings the result back to unit length. SmoothDamp takes its time step from the engine clock,
 * while IntegrateRotation is given one and moves along the derivative from AngVelToDeriv.
 * DerivToAngVel undoes AngVelToDeriv for the same rotation.
 */
#include "presentation/QuaternionUtil.h"

#include <limits>

#include "platform/engine/Engine.h"
#include "presentation/CriticalDamping.h"

namespace {

constexpr float kDegenerateLength = 0.00001f;

math::Vec4 AsVector(math::Quat q) { return {q.x, q.y, q.z, q.w}; }
// The quaternion constructor takes w first while the vector holds it last, so the order matters
// here.
math::Quat AsQuat(math::Vec4 v) { return math::Quat(v.w, v.x, v.y, v.z); }

// Unit length, or zero when too short to have a direction.
math::Vec4 NormalisedOrZero(math::Vec4 v) {
    const float length = glm::length(v);
    return length > kDegenerateLength ? v / length : math::Vec4(0.0f);
}

}  // namespace

math::Quat QuaternionUtil::SmoothDamp(math::Quat rot, math::Quat target, math::Quat& deriv, float time) {
    const float deltaTime = Engine::Current().clock().deltaTime();
    if (deltaTime < std::numeric_limits<float>::epsilon()) return rot;
    const math::Vec4 current = AsVector(rot);
    math::Vec4 goal = AsVector(target);
    if (glm::dot(current, goal) <= 0.0f) goal = -goal;  // the same side of the double cover as rot
    math::Vec4 velocity = AsVector(deriv);
    math::Vec4 result;
    // Damping the components separately moves the result off the unit sphere, hence the
    // normalising that follows.
    for (int i = 0; i < 4; ++i)
        result[i] = ::SmoothDamp(current[i], goal[i], velocity[i], time, kUnlimitedSpeed, deltaTime);
    result = NormalisedOrZero(result);
    // Tangent to the unit sphere at the result; a degenerate result has no tangent to keep.
    const float resultLengthSquared = glm::dot(result, result);
    // Takes out the part of the velocity that would only change the length: for the result (0, 0,
    // 0, 1), a velocity of (0.2, 0, 0, 0.1) becomes (0.2, 0, 0, 0).
    if (resultLengthSquared > 0.0f) velocity -= result * (glm::dot(velocity, result) / resultLengthSquared);
    deriv = AsQuat(velocity);
    return AsQuat(result);
}

math::Quat QuaternionUtil::AngVelToDeriv(math::Quat current, math::Vec3 angVel) {
    const math::Quat spin(0.0f, angVel.x, angVel.y, angVel.z);
    // The spin stands on the left because its axes are the world's; on the right it would turn
    // about the rotation's own axes.
    return AsQuat(0.5f * AsVector(spin * current));
}

math::Vec3 QuaternionUtil::DerivToAngVel(math::Quat current, math::Quat deriv) {
    const math::Quat spin = AsQuat(2.0f * AsVector(deriv)) * glm::inverse(current);
    return {spin.x, spin.y, spin.z};
}

math::Quat QuaternionUtil::IntegrateRotation(math::Quat rotation, math::Vec3 angularVelocity, float deltaTime) {
    if (deltaTime < std::numeric_limits<float>::epsilon()) return rotation;
    // This is a straight first-order step, accurate for small turns: one of 2 radians comes out as
    // about 1.57 after normalising.
    const math::Vec4 moved = AsVector(rotation) + AsVector(AngVelToDeriv(rotation, angularVelocity)) * deltaTime;
    return AsQuat(NormalisedOrZero(moved));
}
