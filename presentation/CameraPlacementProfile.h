#pragma once
// Where the camera stands and where it looks (camera-profiles.json): a fixed
// position and rotation, or a registered target followed per axis, with an
// optional offset along the target's look direction and optional critically
// damped smoothing. Positions in world units, rotations as Euler angles in
// degrees, smoothing times in seconds. Every key may be left out and keeps
// the default below.
//
//     {"profileKey": "FollowPlayer", "positionMode": "FollowTarget",
//      "position": {"x": 0, "y": 9, "z": -11}, "rotation": {"x": 38, "y": 0, "z": 0}}
#include <span>
#include <vector>

#include "core/CameraTargetKey.h"
#include "platform/data/Data.h"
#include "platform/math/Math.h"
#include "presentation/CameraPlacementProfileKey.h"
#include "presentation/Vec3Fields.h"

enum class CameraPositionMode { Static = 0, FollowTarget = 1 };
enum class CameraRotationMode { Static = 0, FollowTarget = 1 };

inline std::span<const EnumName<CameraPositionMode>> EnumNamesOf(TypeTag<CameraPositionMode>) {
    static constexpr EnumName<CameraPositionMode> names[] = {
        {"Static", CameraPositionMode::Static},
        {"FollowTarget", CameraPositionMode::FollowTarget},
    };
    return names;
}

inline std::span<const EnumName<CameraRotationMode>> EnumNamesOf(TypeTag<CameraRotationMode>) {
    static constexpr EnumName<CameraRotationMode> names[] = {
        {"Static", CameraRotationMode::Static},
        {"FollowTarget", CameraRotationMode::FollowTarget},
    };
    return names;
}

struct CameraPlacementProfile {
    CameraPlacementProfileKey profileKey = CameraPlacementProfileKey::None;

    CameraPositionMode positionMode = CameraPositionMode::Static;
    CameraTargetKey positionTargetKey = CameraTargetKey::Player;
    math::Vec3 position{2.5f, 4.0f, -8.0f};  // Static: the position; FollowTarget: offset from the followed point
    math::Vec3 followPositionMultiplier{0.0f, 0.0f, 1.0f};  // per axis, on the target's world position
    bool smoothDampPosition = false;
    float smoothDampPositionTime = 0.0f;
    bool offsetPositionByLookDirection = false;  // add the target's forward direction ...
    math::Vec3 offsetPositionMultiplier{1.0f, 1.0f, 1.0f};  // ... scaled per axis

    CameraRotationMode rotationMode = CameraRotationMode::Static;
    CameraTargetKey rotationTargetKey = CameraTargetKey::Player;
    math::Vec3 rotation{10.0f, -15.0f, 0.0f};  // Static: the rotation; FollowTarget: added to the look angles
    math::Vec3 followRotationMultiplier{0.0f, 0.0f, 1.0f};  // per axis, for the look point
    bool smoothDampRotation = false;
    float smoothDampRotationTime = 0.0f;
    bool offsetRotationByLookDirection = false;
    math::Vec3 offsetRotationMultiplier{1.0f, 1.0f, 1.0f};
};

inline const FieldList<CameraPlacementProfile>& FieldsOf(TypeTag<CameraPlacementProfile>) {
    using P = CameraPlacementProfile;
    static const FieldList<P> fields{
        Optional("profileKey", &P::profileKey),
        Optional("positionMode", &P::positionMode),
        Optional("positionTargetKey", &P::positionTargetKey),
        Optional("position", &P::position),
        Optional("followPositionMultiplier", &P::followPositionMultiplier),
        Optional("smoothDampPosition", &P::smoothDampPosition),
        Optional("smoothDampPositionTime", &P::smoothDampPositionTime, InRange{0, 1e6}),
        Optional("offsetPositionByLookDirection", &P::offsetPositionByLookDirection),
        Optional("offsetPositionMultiplier", &P::offsetPositionMultiplier),
        Optional("rotationMode", &P::rotationMode),
        Optional("rotationTargetKey", &P::rotationTargetKey),
        Optional("rotation", &P::rotation),
        Optional("followRotationMultiplier", &P::followRotationMultiplier),
        Optional("smoothDampRotation", &P::smoothDampRotation),
        Optional("smoothDampRotationTime", &P::smoothDampRotationTime, InRange{0, 1e6}),
        Optional("offsetRotationByLookDirection", &P::offsetRotationByLookDirection),
        Optional("offsetRotationMultiplier", &P::offsetRotationMultiplier),
    };
    return fields;
}

// Every profile of camera-profiles.json, in order; of two with one key the later wins.
struct CameraPlacementProfileLibrary {
    std::vector<CameraPlacementProfile> cameraPlacementProfiles;
};

inline const FieldList<CameraPlacementProfileLibrary>& FieldsOf(TypeTag<CameraPlacementProfileLibrary>) {
    static const FieldList<CameraPlacementProfileLibrary> fields{
        Required("cameraPlacementProfiles", &CameraPlacementProfileLibrary::cameraPlacementProfiles),
    };
    return fields;
}
