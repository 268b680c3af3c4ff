#pragma once
// Announces a transform to the director's camera placement manager under a key
// before its first frame, so camera profiles can follow or look at it.
#include "core/CameraTargetKey.h"
#include "platform/scene/Component.h"

class CameraTarget : public Component {
public:
    Transform* targetTransform = nullptr;  // scene data
    CameraTargetKey targetKey = CameraTargetKey::Player;

    void OnBeforeFirstFrame() override;
};
