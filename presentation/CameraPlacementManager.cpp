/*
 * Turns the selected camera profile into the rig's transform each frame, working the goal out anew
 * from where the targets now stand. Creation fills the key table that later profile changes look
 * up, while a target is looked up only when a profile that follows it is evaluated. A timed change
 * merely starts a tween on a progress number; the frame update reads that number and mixes the
 * placements of the old and the new profile. With editing on, the frame update first runs the
 * placement backwards, from the rig into the selected profile, and a cooldown spaces out the
 * saves.
 */
#include "presentation/CameraPlacementManager.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "core/SceneReference.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/scene/Object.h"
#include "platform/tween/Tween.h"
#include "presentation/CameraProfileWriter.h"
#include "presentation/CriticalDamping.h"
#include "presentation/QuaternionUtil.h"
#include "presentation/Vector3Helper.h"

namespace {

// Normalised linear interpolation, the shorter way round.
math::Quat Nlerp(math::Quat from, math::Quat to, float t) {
    // A quaternion and its negation are the same rotation, so flipping one end changes only the
    // path. With the dot product at 0 or above, the mix of two unit quaternions cannot shrink to
    // zero length before it is normalised.
    if (glm::dot(from, to) < 0.0f) to = -to;
    return glm::normalize(from * (1.0f - t) + to * t);
}

// Whether an edit moved a placement by a change worth saving (world units or degrees).
bool PlacementMoved(const CameraPlacementProfile& before, const CameraPlacementProfile& after) {
    constexpr float kWorthSaving = 0.0005f;
    // The largest change among the six numbers decides, not a distance: 0.0003 on every axis is no
    // move, 0.001 on a single one is.
    const math::Vec3 moved = glm::max(glm::abs(after.position - before.position),
                                      glm::abs(after.rotation - before.rotation));
    return std::max({moved.x, moved.y, moved.z}) >= kWorthSaving;
}

}  // namespace

void CameraPlacementManager::OnCreate() {
    // The loop takes references because the table keeps pointers into the library's own vector.
    // Adding or removing profiles afterwards could leave those pointers dangling.
    for (CameraPlacementProfile& profile : cameraPlacementProfilesLibrary->cameraPlacementProfiles) {
        if (profile.profileKey != CameraPlacementProfileKey::None)
            _cameraPlacementProfileDictionary[static_cast<int>(profile.profileKey)] = &profile;
    }
    _selectedProfile = &ProfileFor(initialCameraPlacementProfileKey);
}

void CameraPlacementManager::RegisterCameraTarget(Transform& targetTransform, CameraTargetKey targetKey) {
    _cameraTargetDictionary[static_cast<int>(targetKey)] = &targetTransform;
}

void CameraPlacementManager::TransitionToFollowPlayer() { TransitionToCameraProfile(CameraPlacementProfileKey::FollowPlayer); }

const Camera& CameraPlacementManager::GameCamera() const {
    return Referenced(object().GetComponent<Camera>(), "CameraPlacementManager", "the rig's Camera");
}

void CameraPlacementManager::TransitionToCameraProfile(CameraPlacementProfileKey key) {
    // The lookup comes first because it can throw; an unknown key then leaves the old selection
    // and a running blend as they were.
    _selectedProfile = &ProfileFor(key);
    StopBlend();
}

void CameraPlacementManager::TransitionToCameraProfile(CameraPlacementProfileKey key, float duration, Ease ease) {
    CameraPlacementProfile& next = ProfileFor(key);
    // The blend starts from the profile selected until now, not from the rig's current placement:
    // a change to C during a blend from A to B blends from B to C.
    _previousProfile = _selectedProfile;
    _selectedProfile = &next;
    // The old tween has to go before the handle is replaced. Both would write the same progress
    // number, and the old one's completion would clear the flag of the new blend.
    StopBlend();
    _isAnimatingCameraPlacement = true;
    // The last blend may have left 1 here, which would put the rig at the new goal at once.
    _animationProgress = 0.0f;
    _animationTweener =
        tween::To(
            this, [this] { return _animationProgress; }, [this](float value) { _animationProgress = value; }, 1.0f,
            duration)
            .Ease(ease)
            .OnComplete([this] { _isAnimatingCameraPlacement = false; });
}

void CameraPlacementManager::OnFrame() {
    // No profile: the creation step could not select one and said why.
    if (_selectedProfile == nullptr) return;
    // Comes before the placement below, which would overwrite a move made by hand, and before the
    // Manual check, so edits are recorded even while the rig is not being placed.
    if (_editProfile) EditProfile();
    if (cameraManagerMode == CameraManagerMode::Manual) return;
    if (_isAnimatingCameraPlacement) {
        const float progress = std::clamp(_animationProgress, 0.0f, 1.0f);
        // Both ends are recalculated every frame, so a blend keeps up with moving targets. At
        // progress 0.25, an x going from 2 to 10 gives 4.
        const math::Vec3 p1 = CalculatePositionForProfile(*_previousProfile);
        const math::Vec3 p2 = CalculatePositionForProfile(*_selectedProfile);
        // The position is set before the rotations are worked out, because a look rotation starts
        // from the rig's position; the other order would aim from the previous frame's place. The
        // same holds for the unblended case below.
        transform().SetPosition(p1 + (p2 - p1) * progress);
        const math::Quat r1 = CalculateRotationForProfile(*_previousProfile);
        const math::Quat r2 = CalculateRotationForProfile(*_selectedProfile);
        transform().SetRotation(Nlerp(r1, r2, progress));
        return;
    }
    transform().SetPosition(CalculatePositionForProfile(*_selectedProfile));
    transform().SetRotation(CalculateRotationForProfile(*_selectedProfile));
}

CameraPlacementProfile& CameraPlacementManager::ProfileFor(CameraPlacementProfileKey key) const {
    auto found = _cameraPlacementProfileDictionary.find(static_cast<int>(key));
    if (found == _cameraPlacementProfileDictionary.end())
        throw std::out_of_range("CameraPlacementManager: no camera profile " + std::string(NameOf(key)));
    return *found->second;
}

Transform& CameraPlacementManager::TargetFor(CameraTargetKey key) const {
    auto found = _cameraTargetDictionary.find(static_cast<int>(key));
    if (found == _cameraTargetDictionary.end())
        throw std::out_of_range("CameraPlacementManager: no camera target " + std::string(NameOf(key)) +
                                " is registered");
    return *found->second;
}

// The point a profile follows or looks at. A multiplier of 0 pins its axis to world coordinate 0:
// with (0, 0, 1) and no look offset, a target at (3, 1, 20) gives (0, 0, 20), so sideways movement
// of the target does not move the camera.
math::Vec3 CameraPlacementManager::GetCalculatedCameraTargetPosition(const CameraPlacementProfile& profile,
                                                                     TargetCalculationType type) const {
    const bool forPosition = type == TargetCalculationType::Position;
    const Transform& target = TargetFor(forPosition ? profile.positionTargetKey : profile.rotationTargetKey);
    math::Vec3 point = Vector3Helper::MultipliedBy(
        target.position(), forPosition ? profile.followPositionMultiplier : profile.followRotationMultiplier);
    if (forPosition ? profile.offsetPositionByLookDirection : profile.offsetRotationByLookDirection) {
        point += Vector3Helper::MultipliedBy(
            target.forward(), forPosition ? profile.offsetPositionMultiplier : profile.offsetRotationMultiplier);
    }
    return point;
}

math::Vec3 CameraPlacementManager::CalculatePositionForProfile(const CameraPlacementProfile& profile) {
    if (profile.positionMode == CameraPositionMode::Static) return profile.position;
    // The offset is added along world axes and does not turn with the target: point (0, 0, 20) and
    // offset (0, 9, -11) give the goal (0, 9, 9).
    const math::Vec3 goal = GetCalculatedCameraTargetPosition(profile, TargetCalculationType::Position) +
                            profile.position;
    if (!profile.smoothDampPosition) return goal;
    return SmoothDamp(transform().position(), goal, _positionVelocity, profile.smoothDampPositionTime,
                      kUnlimitedSpeed, engine().clock().deltaTime());
}

math::Quat CameraPlacementManager::CalculateRotationForProfile(const CameraPlacementProfile& profile) {
    if (profile.rotationMode == CameraRotationMode::Static) return math::EulerToQuat(profile.rotation);
    const math::Quat look =
        LookRotationTowards(GetCalculatedCameraTargetPosition(profile, TargetCalculationType::Rotation));
    // The profile's angles are added as plain Euler numbers, not composed as a rotation, which is
    // what lets UpdateProfile recover them by subtraction.
    const math::Quat goal = math::EulerToQuat(math::QuatToEuler(look) + profile.rotation);
    if (!profile.smoothDampRotation) return goal;
    return QuaternionUtil::SmoothDamp(transform().rotation(), goal, _rotationVelocity,
                                      profile.smoothDampRotationTime);
}

math::Quat CameraPlacementManager::LookRotationTowards(math::Vec3 point) const {
    return math::LookRotation(point - transform().position(), math::Up);
}

void CameraPlacementManager::StopBlend() {
    // The flag doubles as the sign of a live tween, so the handle is left alone before the first
    // blend and after a finished one.
    if (!_isAnimatingCameraPlacement) return;
    _animationTweener.Kill(false);
    _isAnimatingCameraPlacement = false;
}

void CameraPlacementManager::UpdateProfile() {
    CameraPlacementProfile& profile = *_selectedProfile;
    const math::Vec3 p = transform().position();
    // Solves the placement for the offset: a rig at (0, 9, 9) over the followed point (0, 0, 20)
    // stores (0, 9, -11).
    profile.position = profile.positionMode == CameraPositionMode::Static
                           ? p
                           : p - GetCalculatedCameraTargetPosition(profile, TargetCalculationType::Position);
    const math::Vec3 rigAngles = math::QuatToEuler(transform().rotation());
    if (profile.rotationMode == CameraRotationMode::FollowTarget) {
        const math::Quat look =
            LookRotationTowards(GetCalculatedCameraTargetPosition(profile, TargetCalculationType::Rotation));
        // The difference of two angles can leave the usual range, as 170 - (-175) = 345 does, so
        // it is normalised before it is stored.
        profile.rotation = Vector3Helper::NormalizedEulerAngles(rigAngles - math::QuatToEuler(look));
    } else {
        profile.rotation = Vector3Helper::NormalizedEulerAngles(rigAngles);
    }
    // A running cooldown is not restarted: this runs every frame of an edit, and restarting would
    // push the end away for as long as the edit lasts.
    if (!_assetSaveCooldownCounter.IsInCooldown()) _assetSaveCooldownCounter.StartCooldown();
}

void CameraPlacementManager::EditProfile() {
    // Checked before UpdateProfile, which starts the cooldown again once it has run out; checked
    // afterwards, the cooldown would be found running and no save would happen here.
    if (_hasUnsavedEdit && !_assetSaveCooldownCounter.IsInCooldown()) SaveProfiles();
    // This must be a copy, since UpdateProfile writes into the very object it is compared with.
    const CameraPlacementProfile before = *_selectedProfile;
    UpdateProfile();
    if (PlacementMoved(before, *_selectedProfile)) _hasUnsavedEdit = true;
}

void CameraPlacementManager::SaveProfiles() {
    // Cleared whatever the outcome: a save that fails is not repeated until a further change sets
    // the flag again.
    _hasUnsavedEdit = false;
    if (profileFile != nullptr) {
        profileFile->Write(*cameraPlacementProfilesLibrary, engine().log());
    } else if (!_hasLoggedProfilesInMemory) {
        engine().log().Write("camera: there is no camera profiles file to write here; edited profiles stay in memory");
        _hasLoggedProfilesInMemory = true;
    }
}

void CameraPlacementManager::OnDestroyed() {
    if (_hasUnsavedEdit) SaveProfiles();
}
