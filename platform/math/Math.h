#pragma once
// The engine's vector types and the angle conventions every module shares.
// Angles at the interface are in degrees. Y is up, +z is forward, +x is right.
// Euler angles apply z first, then x, then y (about the parent's axes).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace math {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr Vec3 Up{0.0f, 1.0f, 0.0f};
inline constexpr Vec3 Forward{0.0f, 0.0f, 1.0f};
inline constexpr Vec3 Right{1.0f, 0.0f, 0.0f};
inline const Quat Identity{1.0f, 0.0f, 0.0f, 0.0f};

// Rotation for Euler angles in degrees (z, then x, then y).
Quat EulerToQuat(Vec3 degrees);
// Euler angles in degrees, each in [0, 360), of a unit rotation.
Vec3 QuatToEuler(Quat rotation);
// Rotation that looks along `forward` with `up` as near to up as possible.
Quat LookRotation(Vec3 forward, Vec3 up = Up);
// Angle in degrees between two rotations.
float AngleBetween(Quat a, Quat b);

}  // namespace math
