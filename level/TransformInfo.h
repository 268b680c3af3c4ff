#pragma once
// A placement passed between segments: each segment starts at the position
// and rotation of the previous one's end. The scale plays no part in a build.
#include "platform/math/Math.h"

struct TransformInfo {
    math::Vec3 position{0.0f};
    math::Quat rotation = math::Identity;
    math::Vec3 scale{1.0f};

    TransformInfo() = default;
    TransformInfo(math::Vec3 position, math::Quat rotation) : position(position), rotation(rotation) {}
    TransformInfo(math::Vec3 position, math::Quat rotation, math::Vec3 scale)
        : position(position), rotation(rotation), scale(scale) {}
};
