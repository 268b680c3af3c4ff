/*
 * Each function copies the components into a new value, so no result refers back to its source.
 */
#pragma once
// Conversions between the engine's glm types and Bullet's.
#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include "platform/math/Math.h"

namespace physics::detail {

inline btVector3 ToBullet(math::Vec3 v) { return {v.x, v.y, v.z}; }
// Bullet's constructor takes w last, while the engine's quaternion is built with w first; mixing
// the two orders would still compile but give wrong rotations.
inline btQuaternion ToBullet(math::Quat q) { return {q.x, q.y, q.z, q.w}; }
inline btTransform ToBullet(math::Vec3 position, math::Quat rotation) {
    return btTransform(ToBullet(rotation), ToBullet(position));
}
inline math::Vec3 FromBullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline math::Quat FromBullet(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

}  // namespace physics::detail
