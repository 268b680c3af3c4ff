/*
 * Finds the camera rig through the director and registers one transform with it, passing each of
 * the three references through a named check first.
 */
#include "presentation/CameraTarget.h"

#include "core/GameDirector.h"
#include "core/ICameraRig.h"
#include "core/SceneReference.h"

void CameraTarget::OnBeforeFirstFrame() {
    GameDirector& director = Referenced(GameDirector::instance(), "CameraTarget", "GameDirector::instance()");
    Referenced(director.cameraPlacementManager, "CameraTarget", "the director's cameraPlacementManager")
        .RegisterCameraTarget(Referenced(targetTransform, "CameraTarget", "targetTransform"), targetKey);
}
