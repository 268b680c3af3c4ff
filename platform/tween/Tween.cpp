/*
 * Builds tween requests from plain calls and hands them to a TweenService, whose handle is
 * returned; no value is animated here. The helpers fill the fields that one family of tweens
 * needs, and the public functions pick the kind, axis or channel. Transform calls reach the
 * service through their own scene's engine, the others through Engine::Current(). The owner put
 * into a request is the address that Kill and IsTweening later ask for, so both sides must change
 * together.
 */
#include "platform/tween/Tween.h"

#include <utility>

#include "platform/engine/Engine.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"

namespace tween {

namespace {

// Follows the transform to the engine of its scene, so starting, killing and querying its tweens
// use one service whichever engine is current.
TweenService& ServiceOf(Transform& transform) { return transform.object().scene().engine().tweens(); }

// The transform's address serves as both target and owner. Fields not set here keep the defaults
// of TweenRequest. The axis is 0 for x, 1 for y and 2 for z; callers that do not animate a single
// axis leave it 0.
TweenRequest On(Transform& transform, TweenKind kind, math::Vec4 end, float duration, int axis = 0) {
    TweenRequest request;
    request.kind = kind;
    request.target = &transform;
    request.owner = &transform;
    request.end = end;
    request.duration = duration;
    request.axis = axis;
    return request;
}

TweenHandle Make(Transform& transform, TweenKind kind, math::Vec4 end, float duration, int axis = 0) {
    return ServiceOf(transform).Create(On(transform, kind, end, duration, axis));
}

math::Vec4 Vector(math::Vec3 v) { return {v, 0.0f}; }
math::Vec4 Single(float v) { return {v, 0.0f, 0.0f, 0.0f}; }
// Packed as x, y, z, w; whoever unpacks the end must keep this order.
math::Vec4 Rotation(math::Quat q) { return {q.x, q.y, q.z, q.w}; }

// The end stays zero because a punch is described by its offset, which goes into amount. The count
// field carries vibrato here and in Shake, but the number of jumps in Jump.
TweenHandle Punch(Transform& transform, TweenKind kind, math::Vec3 punch, float duration, int vibrato,
                  float elasticity) {
    TweenRequest request = On(transform, kind, math::Vec4(0.0f), duration);
    request.amount = punch;
    request.count = vibrato;
    request.elasticity = elasticity;
    return ServiceOf(transform).Create(std::move(request));
}

// Strength and vibrato use the same fields as a punch, and the kind tells the two apart. Nothing
// is clamped here, so zero or negative values reach the service as given.
TweenHandle Shake(Transform& transform, TweenKind kind, math::Vec3 strength, float duration, int vibrato,
                  float randomness, bool fadeOut) {
    TweenRequest request = On(transform, kind, math::Vec4(0.0f), duration);
    request.amount = strength;
    request.count = vibrato;
    request.randomness = randomness;
    request.fadeOut = fadeOut;
    return ServiceOf(transform).Create(std::move(request));
}

TweenHandle Jump(Transform& transform, TweenKind kind, math::Vec3 end, float power, int count, float duration) {
    TweenRequest request = On(transform, kind, Vector(end), duration);
    request.power = power;
    request.count = count;
    return ServiceOf(transform).Create(std::move(request));
}

// The angles stay in degrees and are not made into a quaternion, which would lose whole turns: (0,
// 360, 0) is passed on as 360, not as no rotation.
TweenHandle Euler(Transform& transform, TweenKind kind, math::Vec3 end, float duration, RotateMode mode) {
    TweenRequest request = On(transform, kind, Vector(end), duration);
    request.rotateMode = mode;
    return ServiceOf(transform).Create(std::move(request));
}

TweenHandle Channel(TweenValueTarget& target, TweenChannel channel, math::Vec2 end, float duration) {
    TweenRequest request;
    request.kind = TweenKind::Channel;
    request.target = &target;
    // The owner is the identity the target reports, which need not be the address stored in
    // target. Kill and IsTweening ask for the same identity.
    request.owner = target.tweenIdentity();
    request.end = math::Vec4(end, 0.0f, 0.0f);
    request.duration = duration;
    request.channel = channel;
    return Engine::Current().tweens().Create(std::move(request));
}

}  // namespace

TweenHandle MoveTo(Transform& t, math::Vec3 end, float d) { return Make(t, TweenKind::Position, Vector(end), d); }
TweenHandle MoveX(Transform& t, float end, float d) { return Make(t, TweenKind::PositionAxis, Single(end), d, 0); }
// The number travels in the first component whatever the axis: MoveY(t, 5, d) sends (5, 0, 0, 0)
// with axis 1.
TweenHandle MoveY(Transform& t, float end, float d) { return Make(t, TweenKind::PositionAxis, Single(end), d, 1); }
TweenHandle MoveZ(Transform& t, float end, float d) { return Make(t, TweenKind::PositionAxis, Single(end), d, 2); }

TweenHandle LocalMoveTo(Transform& t, math::Vec3 end, float d) {
    return Make(t, TweenKind::LocalPosition, Vector(end), d);
}
TweenHandle LocalMoveX(Transform& t, float end, float d) {
    return Make(t, TweenKind::LocalPositionAxis, Single(end), d, 0);
}
TweenHandle LocalMoveY(Transform& t, float end, float d) {
    return Make(t, TweenKind::LocalPositionAxis, Single(end), d, 1);
}
TweenHandle LocalMoveZ(Transform& t, float end, float d) {
    return Make(t, TweenKind::LocalPositionAxis, Single(end), d, 2);
}

TweenHandle RotateTo(Transform& t, math::Vec3 endDegrees, float d, RotateMode mode) {
    return Euler(t, TweenKind::EulerRotation, endDegrees, d, mode);
}
// Normalized because only a unit quaternion stands for a pure rotation, so callers may pass one
// that has drifted from length 1.
TweenHandle RotateTo(Transform& t, math::Quat end, float d) {
    return Make(t, TweenKind::Rotation, Rotation(glm::normalize(end)), d);
}
TweenHandle LocalRotateTo(Transform& t, math::Vec3 endDegrees, float d, RotateMode mode) {
    return Euler(t, TweenKind::LocalEulerRotation, endDegrees, d, mode);
}
TweenHandle LocalRotateTo(Transform& t, math::Quat end, float d) {
    return Make(t, TweenKind::LocalRotation, Rotation(glm::normalize(end)), d);
}

TweenHandle ScaleTo(Transform& t, math::Vec3 end, float d) { return Make(t, TweenKind::LocalScale, Vector(end), d); }
// One number scales all three axes alike: 2 becomes (2, 2, 2).
TweenHandle ScaleTo(Transform& t, float end, float d) { return ScaleTo(t, math::Vec3(end), d); }
TweenHandle ScaleX(Transform& t, float end, float d) { return Make(t, TweenKind::LocalScaleAxis, Single(end), d, 0); }
TweenHandle ScaleY(Transform& t, float end, float d) { return Make(t, TweenKind::LocalScaleAxis, Single(end), d, 1); }
TweenHandle ScaleZ(Transform& t, float end, float d) { return Make(t, TweenKind::LocalScaleAxis, Single(end), d, 2); }

TweenHandle JumpTo(Transform& t, math::Vec3 end, float jumpPower, int jumpCount, float d) {
    return Jump(t, TweenKind::Jump, end, jumpPower, jumpCount, d);
}
TweenHandle LocalJumpTo(Transform& t, math::Vec3 end, float jumpPower, int jumpCount, float d) {
    return Jump(t, TweenKind::LocalJump, end, jumpPower, jumpCount, d);
}

TweenHandle PunchPosition(Transform& t, math::Vec3 punch, float d, int vibrato, float elasticity) {
    return Punch(t, TweenKind::PunchPosition, punch, d, vibrato, elasticity);
}
TweenHandle PunchScale(Transform& t, math::Vec3 punch, float d, int vibrato, float elasticity) {
    return Punch(t, TweenKind::PunchScale, punch, d, vibrato, elasticity);
}
TweenHandle PunchRotation(Transform& t, math::Vec3 punchDegrees, float d, int vibrato, float elasticity) {
    return Punch(t, TweenKind::PunchRotation, punchDegrees, d, vibrato, elasticity);
}

TweenHandle ShakePosition(Transform& t, math::Vec3 strength, float d, int vibrato, float randomness, bool fadeOut) {
    return Shake(t, TweenKind::ShakePosition, strength, d, vibrato, randomness, fadeOut);
}
TweenHandle ShakeScale(Transform& t, math::Vec3 strength, float d, int vibrato, float randomness, bool fadeOut) {
    return Shake(t, TweenKind::ShakeScale, strength, d, vibrato, randomness, fadeOut);
}
TweenHandle ShakeRotation(Transform& t, math::Vec3 strengthDegrees, float d, int vibrato, float randomness,
                          bool fadeOut) {
    return Shake(t, TweenKind::ShakeRotation, strengthDegrees, d, vibrato, randomness, fadeOut);
}

TweenHandle To(TweenValueTarget& target, TweenChannel channel, float end, float d) {
    return Channel(target, channel, {end, 0.0f}, d);
}
TweenHandle To(TweenValueTarget& target, TweenChannel channel, math::Vec2 end, float d) {
    return Channel(target, channel, end, d);
}
TweenHandle AnchorPosTo(TweenValueTarget& rect, math::Vec2 end, float d) {
    return Channel(rect, TweenChannel::AnchoredPosition, end, d);
}
// Same as To with TweenChannel::Alpha: an alpha of 0.5 is sent as (0.5, 0, 0, 0). It is not
// limited to a range here.
TweenHandle FadeTo(TweenValueTarget& panel, float alpha, float d) {
    return Channel(panel, TweenChannel::Alpha, {alpha, 0.0f}, d);
}
TweenHandle FillTo(TweenValueTarget& image, float fill, float d) {
    return Channel(image, TweenChannel::FillAmount, {fill, 0.0f}, d);
}

// No target is set, since the value is reached only through the callables; owner is just the key
// for Kill and IsTweening. Whatever the getter and setter refer to must stay alive until the tween
// ends or is killed.
TweenHandle To(const void* owner, TweenFloatGetter getter, TweenFloatSetter setter, float end, float d) {
    TweenRequest request;
    request.kind = TweenKind::Float;
    request.owner = owner;
    request.end = Single(end);
    request.duration = d;
    request.getter = std::move(getter);
    request.setter = std::move(setter);
    return Engine::Current().tweens().Create(std::move(request));
}

// A pointer lands in this overload even when it points to a Transform or a TweenValueTarget, and
// is then looked up as a bare address in the current engine. Pass a reference to reach the
// overloads that pick the transform's own service or the target's identity.
int Kill(const void* target, bool complete) { return Engine::Current().tweens().Kill(target, complete); }
int Kill(Transform& transform, bool complete) { return ServiceOf(transform).Kill(&transform, complete); }
int Kill(const TweenValueTarget& target, bool complete) {
    return Engine::Current().tweens().Kill(target.tweenIdentity(), complete);
}

bool IsTweening(const void* target) { return Engine::Current().tweens().IsTweening(target); }
bool IsTweening(Transform& transform) { return ServiceOf(transform).IsTweening(&transform); }
bool IsTweening(const TweenValueTarget& target) {
    return Engine::Current().tweens().IsTweening(target.tweenIdentity());
}

}  // namespace tween
