#pragma once
// Puts a TransformInfo onto a transform, in world or in local terms.
#include "level/TransformInfo.h"
#include "platform/scene/Transform.h"

struct SerializedTransformExtention {
    // World position and rotation, then local scale.
    static void ApplyTransformInfo(Transform& transform, const TransformInfo& transformInfo);
    // Local position, rotation and scale.
    static void ApplyLocalTransformInfo(Transform& transform, const TransformInfo& transformInfo);
};
