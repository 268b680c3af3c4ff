/*
 * Multiplies vectors by component and brings Euler angles above a half turn down by one full turn.
 */
#include "presentation/Vector3Helper.h"

#include <cmath>

math::Vec3 Vector3Helper::MultipliedBy(math::Vec3 originalVector, math::Vec3 multiplierVector) {
    return originalVector * multiplierVector;
}

math::Vec3 Vector3Helper::NormalizedEulerAngles(math::Vec3 eulerAngles) {
    return {NormalizedEulerAngle(eulerAngles.x), NormalizedEulerAngle(eulerAngles.y),
            NormalizedEulerAngle(eulerAngles.z)};
}

float Vector3Helper::NormalizedEulerAngle(float eulerAngle) {
    if (std::fabs(eulerAngle) < 0.001f) return 0.0f;
    // 350 becomes -10 and 180 stays. One turn is taken off at most, so 730 gives 370.
    if (eulerAngle > 180.0f) return eulerAngle - 360.0f;
    return eulerAngle;
}
