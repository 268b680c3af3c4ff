#pragma once
// Quaternion operations for smoothing rotations. SmoothDamp eases a
// rotation towards a goal with the critically damped step of
// CriticalDamping.h applied to each of the four components, on the same
// side of the double cover as the current rotation (so it never turns the
// long way round), and keeps its derivative tangent to the unit sphere.
// Quaternions here are GLM's (w, x, y, z); the derivative is a quaternion
// used as a plain 4-vector.
#include "platform/math/Math.h"

class QuaternionUtil {
public:
    // One step of the frame's game delta time; a frame of zero delta time
    // returns `rot` and leaves `deriv` as it was. `time` in seconds.
    static math::Quat SmoothDamp(math::Quat rot, math::Quat target, math::Quat& deriv, float time);
    // 0.5 x (angVel, 0) * current: the derivative of a rotation turning at
    // `angVel` (radians per second, world axes).
    static math::Quat AngVelToDeriv(math::Quat current, math::Vec3 angVel);
    // The angular velocity of a derivative: the vector part of 2 x deriv * current^-1.
    static math::Vec3 DerivToAngVel(math::Quat current, math::Quat deriv);
    // `rotation` moved on by `angularVelocity` for `deltaTime` seconds and
    // normalised; unchanged for a zero time, zero when it degenerates.
    static math::Quat IntegrateRotation(math::Quat rotation, math::Vec3 angularVelocity, float deltaTime);
};
