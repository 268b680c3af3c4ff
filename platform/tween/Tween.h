#pragma once
// Animations: each changes one value of one target from its value when the
// animation starts (after its delay) to an end value over a duration in
// seconds, with an ease (OutQuad unless told). Angles are in degrees.
//
//     tween::MoveTo(transform, end, 0.5f).Ease(Ease::Linear).Loops(2, LoopMode::BackAndForth).OnComplete(fn);
//     tween::FadeTo(panel, 0.0f, 0.25f).RealTime();
//
// Every function returns a TweenHandle for the options (see TweenHandle.h).
// Animations of a transform end when its object leaves the scene; so do those
// of a component's value target or of a float owned by a component or object.
// Several animations may change one target at once; they run in order of
// creation, so the later one wins where both write the same value. How one
// frame's pass runs is set out in TweenService.h.
#include "platform/math/Math.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenHandle.h"
#include "platform/tween/TweenService.h"
#include "platform/tween/TweenValueTarget.h"

class Transform;

namespace tween {

// Positions in world space, or local to the parent. A single axis leaves the
// other two to whatever else moves them.
TweenHandle MoveTo(Transform& transform, math::Vec3 end, float duration);
TweenHandle MoveX(Transform& transform, float end, float duration);
TweenHandle MoveY(Transform& transform, float end, float duration);
TweenHandle MoveZ(Transform& transform, float end, float duration);
TweenHandle LocalMoveTo(Transform& transform, math::Vec3 end, float duration);
TweenHandle LocalMoveX(Transform& transform, float end, float duration);
TweenHandle LocalMoveY(Transform& transform, float end, float duration);
TweenHandle LocalMoveZ(Transform& transform, float end, float duration);

// Rotations to Euler angles interpolate the angles and set the rotation from
// them every update; the start angles are the transform's, each in [0, 360).
// Rotations to a quaternion turn the shorter way round.
TweenHandle RotateTo(Transform& transform, math::Vec3 endDegrees, float duration,
                     RotateMode mode = RotateMode::ShortestPath);
TweenHandle RotateTo(Transform& transform, math::Quat end, float duration);
TweenHandle LocalRotateTo(Transform& transform, math::Vec3 endDegrees, float duration,
                          RotateMode mode = RotateMode::ShortestPath);
TweenHandle LocalRotateTo(Transform& transform, math::Quat end, float duration);

// Local scale.
TweenHandle ScaleTo(Transform& transform, math::Vec3 end, float duration);
TweenHandle ScaleTo(Transform& transform, float end, float duration);
TweenHandle ScaleX(Transform& transform, float end, float duration);
TweenHandle ScaleY(Transform& transform, float end, float duration);
TweenHandle ScaleZ(Transform& transform, float end, float duration);

// Jumps to `end`: x and z move with the ease, y goes linearly to its end and
// rises `jumpPower` above that line in the middle of each of `jumpCount` arcs.
TweenHandle JumpTo(Transform& transform, math::Vec3 end, float jumpPower, int jumpCount, float duration);
TweenHandle LocalJumpTo(Transform& transform, math::Vec3 end, float jumpPower, int jumpCount, float duration);

// Punches swing about the start by up to `punch` (degrees for rotation):
// `vibrato` oscillations over the duration that die out linearly; the swings
// back go `elasticity` (0..1) as far as the swings forward. They end exactly
// at the start. They act on local values, so they follow a moving parent,
// and run on linear time (the ease does not apply).
TweenHandle PunchPosition(Transform& transform, math::Vec3 punch, float duration, int vibrato = 10,
                          float elasticity = 1.0f);
TweenHandle PunchScale(Transform& transform, math::Vec3 punch, float duration, int vibrato = 10,
                       float elasticity = 1.0f);
TweenHandle PunchRotation(Transform& transform, math::Vec3 punchDegrees, float duration, int vibrato = 10,
                          float elasticity = 1.0f);

// Shakes move through `vibrato` random offsets over the duration, up to
// `strength` on each axis (an axis of strength 0 stays still), then back to
// the start, where they end exactly. Each offset turns from the opposite of
// the one before by up to `randomness` degrees (0: straight back and forth).
// With `fadeOut` the offsets shrink towards the end. Local values, linear
// time, and draws from the engine's Random, so a seeded run repeats.
TweenHandle ShakePosition(Transform& transform, math::Vec3 strength, float duration, int vibrato = 10,
                          float randomness = 90.0f, bool fadeOut = true);
TweenHandle ShakeScale(Transform& transform, math::Vec3 strength, float duration, int vibrato = 10,
                       float randomness = 90.0f, bool fadeOut = true);
TweenHandle ShakeRotation(Transform& transform, math::Vec3 strengthDegrees, float duration, int vibrato = 10,
                          float randomness = 90.0f, bool fadeOut = true);

// A channel of a value target (known by its tweenIdentity()).
TweenHandle To(TweenValueTarget& target, TweenChannel channel, float end, float duration);
TweenHandle To(TweenValueTarget& target, TweenChannel channel, math::Vec2 end, float duration);
TweenHandle AnchorPosTo(TweenValueTarget& rect, math::Vec2 end, float duration);
TweenHandle FadeTo(TweenValueTarget& panel, float alpha, float duration);
TweenHandle FillTo(TweenValueTarget& image, float fill, float duration);

// A plain float, read through `getter` when the animation starts and written
// through `setter`; `owner` is what kills it (a component or object ends it
// by leaving the scene). Getter and setter keep their captures in place.
TweenHandle To(const void* owner, TweenFloatGetter getter, TweenFloatSetter setter, float end, float duration);

// Ends every animation of a target: a transform, a value target, or the
// address an animation was made with (a Transform*, a Float owner). With
// `complete` each jumps to its end value (after all its loops; the end of the
// current loop when it loops without end) and calls OnComplete, in order of
// creation; without, they just stop. Safe from inside any callback. Returns
// how many ended.
int Kill(const void* target, bool complete = false);
int Kill(Transform& transform, bool complete = false);
int Kill(const TweenValueTarget& target, bool complete = false);
bool IsTweening(const void* target);
bool IsTweening(Transform& transform);
bool IsTweening(const TweenValueTarget& target);

}  // namespace tween
