#include "presentation/CameraTarget.h"

#include "platform/scene/Scene.h"
#include "presentation/CameraPlacementManager.h"

void CameraTarget::OnBeforeFirstFrame() {
    CameraPlacementManager::InScene(scene()).RegisterCameraTarget(*targetTransform, targetKey);
}
