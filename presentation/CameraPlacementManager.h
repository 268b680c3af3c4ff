#pragma once
// Places the camera rig (its own object) every frame by the selected
// profile: a fixed placement, or one that follows and looks at registered
// targets, optionally smoothed. A profile change is instant, or a timed,
// eased blend from the old placement to the new one; the blend's progress
// is clamped to 0 ... 1, so an overshooting ease never carries the camera
// past its goal. The smoothing velocities persist across frames and
// profile changes.
//
// Profiles are shared designer data owned by their library; the manager
// only refers to them, and writes into the selected one only while a tester
// edits it (SetEditProfile). A key
// the library does not hold, or a target a followed profile needs that no
// one has registered, is a data fault: the call throws std::out_of_range
// naming the key and changes nothing.
#include <map>

#include "core/ICameraRig.h"
#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenHandle.h"
#include "presentation/CameraPlacementProfile.h"
#include "presentation/CameraPlacementProfileKey.h"
#include "presentation/CooldownCounter.h"

class CameraProfileWriter;

enum class CameraManagerMode { Manual = 0, Profile = 1 };

inline std::span<const EnumName<CameraManagerMode>> EnumNamesOf(TypeTag<CameraManagerMode>) {
    static constexpr EnumName<CameraManagerMode> names[] = {
        {"Manual", CameraManagerMode::Manual},
        {"Profile", CameraManagerMode::Profile},
    };
    return names;
}

class CameraPlacementManager : public Component, public ICameraRig {
public:
    enum class TargetCalculationType { Position = 0, Rotation = 1 };

    CameraManagerMode cameraManagerMode = CameraManagerMode::Profile;  // Manual: the rig is never moved
    CameraPlacementProfileKey initialCameraPlacementProfileKey = CameraPlacementProfileKey::FollowPlayer;  // scene data
    CameraPlacementProfileLibrary* cameraPlacementProfilesLibrary = nullptr;  // scene data
    // Scene data: where edited profiles are written back; null where the
    // game has no data file to write (the web page), and they stay in memory.
    const CameraProfileWriter* profileFile = nullptr;

    // Enters or replaces the target under its key.
    void RegisterCameraTarget(Transform& targetTransform, CameraTargetKey targetKey) override;
    // Instant: the new profile places the camera from the next frame on; a
    // running blend stops.
    void TransitionToCameraProfile(CameraPlacementProfileKey key);
    // Blended over `duration` seconds of game time with `ease`.
    void TransitionToCameraProfile(CameraPlacementProfileKey key, float duration, Ease ease);
    // The FollowPlayer profile, instantly.
    void TransitionToFollowPlayer() override;
    // The Camera on the rig's object; a rig without one stops the operation.
    const Camera& GameCamera() const override;
    math::Vec3 RigPosition() const override { return transform().position(); }

    const CameraPlacementProfile* selectedProfile() const { return _selectedProfile; }
    bool isAnimatingCameraPlacement() const { return _isAnimatingCameraPlacement; }

    // Authoring, for testers. While on, every frame first writes the rig's
    // placement back into the selected profile (so whatever moved the rig
    // since it was last placed becomes the profile), then places it as
    // usual. Once the save cooldown (0.2 s of game time) has run out after
    // a change of 0.0005 or more, the whole profile table goes to
    // `profileFile`: at most one write per cooldown, none without a change.
    // Meant for a rig already placed: turned on before the first frame, it
    // would write the rig's starting placement into the profile.
    void SetEditProfile(bool editProfile) { _editProfile = editProfile; }
    bool isEditingProfile() const { return _editProfile; }

    // Builds the profile table and selects the initial profile.
    void OnCreate() override;
    // The placement update.
    void OnFrame() override;
    // An edit not yet written (the cooldown had not run out) is written now.
    void OnDestroyed() override;

private:
    CameraPlacementProfile& ProfileFor(CameraPlacementProfileKey key) const;
    Transform& TargetFor(CameraTargetKey key) const;
    math::Vec3 GetCalculatedCameraTargetPosition(const CameraPlacementProfile& profile,
                                                 TargetCalculationType type) const;
    math::Vec3 CalculatePositionForProfile(const CameraPlacementProfile& profile);
    math::Quat CalculateRotationForProfile(const CameraPlacementProfile& profile);
    // The look rotation from the rig's position towards a point, up as near world up as can be.
    math::Quat LookRotationTowards(math::Vec3 point) const;
    void StopBlend();
    // The inverse of the placement: the rig's world placement into the selected profile.
    void UpdateProfile();
    void EditProfile();
    void SaveProfiles();

    std::map<int, CameraPlacementProfile*> _cameraPlacementProfileDictionary;
    std::map<int, Transform*> _cameraTargetDictionary;  // alive as long as the scene; a destroyed target stays
    CameraPlacementProfile* _selectedProfile = nullptr;
    bool _isAnimatingCameraPlacement = false;
    CameraPlacementProfile* _previousProfile = nullptr;
    float _animationProgress = 0.0f;
    TweenHandle _animationTweener;
    math::Vec3 _positionVelocity{0.0f};
    math::Quat _rotationVelocity{0.0f, 0.0f, 0.0f, 0.0f};
    bool _editProfile = false;
    CooldownCounter _assetSaveCooldownCounter{0.2f};
    bool _hasUnsavedEdit = false;
    bool _hasLoggedProfilesInMemory = false;
};
