#pragma once
// Small operations on 3-vectors for the camera placement.
#include "platform/math/Math.h"

class Vector3Helper {
public:
    // The component-wise product.
    static math::Vec3 MultipliedBy(math::Vec3 originalVector, math::Vec3 multiplierVector);
    // Each angle through NormalizedEulerAngle.
    static math::Vec3 NormalizedEulerAngles(math::Vec3 eulerAngles);

private:
    // Degrees: 0 when within 0.001 of 0; less 360 above 180; else as it is
    // (angles below -180 stay as they are).
    static float NormalizedEulerAngle(float eulerAngle);
};
