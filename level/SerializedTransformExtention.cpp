/*
 * Copies a stored placement onto a Transform. Both ways end in the local scale, so a parent's
 * scale still multiplies in even when position and rotation are given in world terms.
 */
#include "level/SerializedTransformExtention.h"

void SerializedTransformExtention::ApplyTransformInfo(Transform& transform, const TransformInfo& transformInfo) {
    transform.SetPosition(transformInfo.position);
    transform.SetRotation(transformInfo.rotation);
    transform.SetLocalScale(transformInfo.scale);
}

void SerializedTransformExtention::ApplyLocalTransformInfo(Transform& transform, const TransformInfo& transformInfo) {
    transform.SetLocalPosition(transformInfo.position);
    transform.SetLocalRotation(transformInfo.rotation);
    transform.SetLocalScale(transformInfo.scale);
}
