/*
 * Drives a pool of animation records, each one writing an interpolated value to its target once
 * per Advance. Create fills a record and puts its slot in the play order and in a ring of records
 * whose owners share a hash bucket, which is what Kill and IsTweening walk. A pass sends every
 * live record through Step, which ends the delay, reads the start value, moves through loops,
 * applies the value and runs callbacks. Ending an animation only marks it; Sweep frees slots after
 * the pass, so references held across callbacks keep pointing at the same animation.
 */
#include "platform/tween/TweenService.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <numbers>
#include <string>
#include <utility>

#include "platform/engine/Engine.h"
#include "platform/scene/Transform.h"
#include "platform/services/Log.h"
#include "platform/services/Random.h"

namespace {

// Sums of frame times such as 1/60 s do not land exactly on a loop's end or a
// delay's; a time that is there up to rounding is there.
constexpr float kTimeTolerance = 1e-5f;

// The margin is 10 microseconds, but at most a thousandth of the duration, so very short loops are
// not cut: 1 s ends at 0.99999 s, 1 ms at 0.999 ms. A duration of 0 gives 0.
float LoopEnd(float duration) { return duration - std::min(kTimeTolerance, duration * 1e-3f); }

Transform& TransformOf(void* target) { return *static_cast<Transform*>(target); }
math::Vec4 FromQuat(math::Quat q) { return {q.x, q.y, q.z, q.w}; }
// The quaternion constructor takes w first, while the vector keeps it last; FromQuat and this must
// stay mirror images.
math::Quat ToQuat(math::Vec4 v) { return {v.w, v.x, v.y, v.z}; }
math::Vec3 Xyz(math::Vec4 v) { return {v.x, v.y, v.z}; }

// Channels not named here use x alone, and Start keeps their y at 0.
bool HasTwoValues(TweenChannel channel) {
    return channel == TweenChannel::AnchoredPosition || channel == TweenChannel::SizeDelta;
}

// The rule the game's turning pieces rely on; see RotateMode::ShortestPath.
float ShortestTurn(float start, float end) {
    // From 350 to 370 the end becomes 10 and the change -340, which is then turned into +20. From
    // 0 to 270 the change of 270 becomes -90. A change of exactly 180 is kept as it is.
    if (end > 360.0f) end = std::fmod(end, 360.0f);
    float change = end - start;
    const float size = std::abs(change);
    if (size > 180.0f) change = change > 0.0f ? -(360.0f - size) : 360.0f - size;
    return change;
}

math::Vec3 EulerChange(math::Vec3 start, math::Vec3 end, RotateMode mode) {
    if (mode == RotateMode::Beyond360) return end - start;
    return {ShortestTurn(start.x, end.x), ShortestTurn(start.y, end.y), ShortestTurn(start.z, end.z)};
}

// Whole turns make no difference to a rotation but cost precision when an
// endless incremental loop keeps adding them up.
math::Vec3 DropWholeTurns(math::Vec3 degrees) {
    return {std::fmod(degrees.x, 360.0f), std::fmod(degrees.y, 360.0f), std::fmod(degrees.z, 360.0f)};
}

// A punch at linear progress t: `count` oscillations whose size falls
// linearly to 0, the backward half-swings scaled by the elasticity.
math::Vec3 PunchOffset(math::Vec3 amount, int count, float elasticity, float t) {
    // With a count of 2, t = 0.125 is the first peak, 0.875 of the amount. At t = 0.375 the wave
    // is -1, so an elasticity of 0.5 gives -0.5 * 0.625 = -0.3125 of it. The factor 1 - t makes
    // the offset 0 at the end.
    const float oscillations = static_cast<float>(std::max(count, 1));
    float wave = std::sin(2.0f * std::numbers::pi_v<float> * oscillations * t);
    if (wave < 0.0f) wave *= std::clamp(elasticity, 0.0f, 1.0f);
    return amount * ((1.0f - t) * wave);
}

// The position at progress t (linear) and eased progress e: x and z follow
// the ease, y goes linearly from start to end plus one parabola of height
// `power` per jump.
math::Vec3 JumpPosition(math::Vec3 start, math::Vec3 change, float power, int count, float t, float e) {
    math::Vec3 p = start + change * e;
    // With 2 jumps, t = 0.25 gives jumps = 0.5 and within = 0.5, where 4 * 0.5 * 0.5 = 1 puts y a
    // full `power` above the straight line. At t = 0.5 within is back to 0, the landing between
    // the jumps.
    const float jumps = t * static_cast<float>(std::max(count, 1));
    const float within = t >= 1.0f ? 0.0f : jumps - std::floor(jumps);
    p.y = start.y + change.y * t + power * 4.0f * within * (1.0f - within);
    return p;
}

math::Vec3 RandomDirection(Random& random) {
    // A uniform height z together with a uniform angle spreads directions evenly over the sphere;
    // three random components, normalized, would crowd the corners. The max keeps rounding from
    // handing sqrt a negative number.
    const float z = random.Range(-1.0f, 1.0f);
    const float angle = glm::radians(random.Range(0.0f, 360.0f));
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(angle), r * std::sin(angle), z};
}

// `direction` turned by `degrees` about a random axis square to it.
math::Vec3 TurnRandomly(math::Vec3 direction, float degrees, Random& random) {
    math::Vec3 axis = glm::cross(direction, RandomDirection(random));
    // A random direction almost parallel to `direction` gives a cross product near 0, which cannot
    // be normalized. The replacement axis is picked so that it is not close to parallel itself.
    if (glm::dot(axis, axis) < 1e-8f) {
        axis = glm::cross(direction, std::abs(direction.x) < 0.9f ? math::Right : math::Up);
    }
    return glm::angleAxis(glm::radians(degrees), glm::normalize(axis)) * direction;
}

// Keeps only the axes that shake at all, so a flat shake moves in its plane.
math::Vec3 OnShakingAxes(math::Vec3 direction, math::Vec3 strength) {
    for (int axis = 0; axis < 3; ++axis) {
        if (strength[axis] == 0.0f) direction[axis] = 0.0f;
    }
    // Dropping axes shortens the direction, so it is brought back to length 1 and the strength
    // alone sets the size of the shake. If next to nothing is left, the first shaking axis is
    // used; with no shaking axis the result is 0.
    const float length = glm::length(direction);
    if (length > 1e-4f) return direction / length;
    for (int axis = 0; axis < 3; ++axis) {
        if (strength[axis] != 0.0f) {
            math::Vec3 fallback{0.0f};
            fallback[axis] = 1.0f;
            return fallback;
        }
    }
    return math::Vec3{0.0f};
}

}  // namespace

// An empty bucket is marked by kNoSlot, since 0 is a valid slot.
TweenService::TweenService(Clock&, Log& log) : _log(log) { _ownerHeads.fill(kNoSlot); }

TweenService::~TweenService() = default;

std::size_t TweenService::BucketOf(const void* owner) {
    // Heap objects tend to share their lowest address bits, so those are shifted out before
    // mixing. The result is below 4096 and indexes _ownerHeads directly. Different owners can land
    // in one bucket, so whoever walks a ring must compare the owner too.
    const auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(owner));
    return static_cast<std::size_t>(((bits >> 4) * 0x9E3779B97F4A7C15ull) >> 52);  // 12 bits: 4096 buckets
}

// Each bucket holds a ring of slots linked both ways. The head's ownerPrev is the last record, so
// a new one is appended without a walk and the ring stays in order of creation.
void TweenService::LinkOwner(Record& record) {
    std::uint32_t& head = _ownerHeads[BucketOf(record.owner)];
    if (head == kNoSlot) {
        head = record.slot;
        // A record alone in its ring points at itself; UnlinkOwner recognizes the last one by
        // this.
        record.ownerPrev = record.ownerNext = record.slot;
        return;
    }
    // `first` and `last` are the same record when the ring holds one; the order of the writes
    // below works for that case as well.
    Record& first = RecordAt(head);
    Record& last = RecordAt(first.ownerPrev);
    record.ownerPrev = first.ownerPrev;
    record.ownerNext = head;
    last.ownerNext = record.slot;
    first.ownerPrev = record.slot;
}

// Must run once per LinkOwner and with the owner unchanged, since the owner selects the bucket.
// The record's own links are left as they were, so they mean nothing afterwards.
void TweenService::UnlinkOwner(Record& record) {
    std::uint32_t& head = _ownerHeads[BucketOf(record.owner)];
    if (record.ownerNext == record.slot) {
        head = kNoSlot;
        return;
    }
    RecordAt(record.ownerPrev).ownerNext = record.ownerNext;
    RecordAt(record.ownerNext).ownerPrev = record.ownerPrev;
    if (head == record.slot) head = record.ownerNext;
}

// Prefers a freed slot and adds a chunk only when every slot handed out so far is in use. Existing
// chunks stay where they are, so references to records survive.
std::uint32_t TweenService::TakeSlot() {
    if (!_free.empty()) {
        const std::uint32_t slot = _free.back();
        _free.pop_back();
        return slot;
    }
    if (_slotCount == _chunks.size() * kChunkSize) {
        _chunks.push_back(std::make_unique<Chunk>());
        // The lists of slots grow with the slots, so that no later animation
        // allocates for them (a new high mark of live animations would).
        _order.reserve(_chunks.size() * kChunkSize);
        // A slot is in _order or in _free, and in neither one twice, so the number of slots is
        // enough room for both lists.
        _free.reserve(_chunks.size() * kChunkSize);
    }
    return _slotCount++;
}

TweenHandle TweenService::Create(TweenRequest request) {
    // Written as a negation so that NaN, which fails every comparison, is caught along with
    // negative values.
    if (!(request.duration >= 0.0f)) {
        _log.Write("tween: duration " + std::to_string(request.duration) + " taken as 0");
        request.duration = 0.0f;
    }
    const std::uint32_t slot = TakeSlot();
    Record& record = RecordAt(slot);
    // The generation has to outlive the reset below; starting it over could make an old handle
    // match the new animation.
    const std::uint32_t generation = record.generation;
    record = Record{};
    record.generation = generation;
    record.slot = slot;
    record.kind = request.kind;
    record.target = request.target;
    record.owner = request.owner;
    // Until Start runs, `change` holds the end value. Start replaces it with the difference from
    // the start value, except for quaternion rotations, which keep the end itself.
    record.change = request.end;
    record.duration = request.duration;
    record.axis = static_cast<std::uint8_t>(std::clamp(request.axis, 0, 2));
    record.state = State::Waiting;

    // The extra data is reset as a whole as well, so options and callbacks of the slot's previous
    // user do not leak into this animation.
    Extra& extra = ExtraAt(slot);
    extra = Extra{};
    extra.getter = std::move(request.getter);
    extra.setter = std::move(request.setter);
    extra.amount = request.amount;
    extra.power = request.power;
    extra.count = request.count;
    extra.elasticity = request.elasticity;
    extra.randomness = std::clamp(request.randomness, 0.0f, 180.0f);
    extra.fadeOut = request.fadeOut;
    extra.channel = request.channel;
    extra.rotateMode = request.rotateMode;

    _order.push_back(slot);
    LinkOwner(record);
    ++_activeCount;
    return TweenHandle(this, slot, generation);
}

// Turns a handle into its record, or null if the handle is empty, belongs to another service, or
// its animation has ended. The generation catches reused slots; the state catches records already
// marked Done but not yet swept.
TweenService::Record* TweenService::Find(const TweenHandle& handle) {
    if (handle._service != this || handle._slot >= _slotCount) return nullptr;
    Record& record = RecordAt(handle._slot);
    if (record.generation != handle._generation || record.state == State::Done) return nullptr;
    return &record;
}

// Find for the option setters: a null result is logged with the option's name, and the caller has
// to skip the option.
TweenService::Record* TweenService::Resolve(const TweenHandle& handle, const char* option) {
    Record* record = Find(handle);
    if (!record) {
        _log.Write(std::string("tween: ") + option +
                   " set on an animation that has ended or was killed; set options right after creating it");
    }
    return record;
}

void TweenService::Advance(float gameSeconds, float realSeconds) {
    // A nested pass would step records twice and sweep slots that the outer pass is still using.
    if (_advancing) {
        _log.Write("tween: Advance called from inside a pass; ignored");
        return;
    }
    _advancing = true;
    // Animations made during the pass land beyond `count` and wait for the next one.
    const std::size_t count = _order.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Indexed afresh each time, because a callback that creates an animation appends to
        // _order.
        const std::uint32_t slot = _order[i];
        const Record& record = RecordAt(slot);
        if (record.state == State::Done) continue;
        Step(slot, record.realTime ? realSeconds : gameSeconds);
    }
    _advancing = false;
    Sweep();
}

void TweenService::Step(std::uint32_t slot, float seconds) {
    // Chunks never move, so these stay valid through callbacks that make animations.
    Record& record = RecordAt(slot);
    Extra& extra = ExtraAt(slot);
    // EndDelay reduces `seconds` to the part of the frame left after the delay, so the first step
    // does not count time spent waiting.
    if (record.state == State::Waiting && !EndDelay(record, extra, seconds)) return;
    record.elapsed += seconds;
    // Most steps land inside a loop and have nothing to call back.
    if (record.elapsed < LoopEnd(record.duration) && !record.hasUpdate) {
        // The duration is above 0 here: with 0, LoopEnd is 0 and the elapsed time is not below it,
        // so the other path is taken.
        const float progress = record.elapsed / record.duration;
        Apply(record, extra, record.reversed ? 1.0f - progress : progress);
        return;
    }
    StepWithLoopsAndCallbacks(record, extra);
}

// Counts the delay in `elapsed`, which afterwards starts again from 0 for the first loop. With a
// delay of 0.5 s and 0.6 s elapsed, 0.1 s is passed on. Returns false while still waiting, or if
// the animation was ended during its start.
bool TweenService::EndDelay(Record& record, Extra& extra, float& seconds) {
    record.elapsed += seconds;
    if (record.elapsed < record.delay - kTimeTolerance) return false;
    seconds = std::max(0.0f, record.elapsed - record.delay);
    record.elapsed = 0.0f;
    Start(record, extra);
    // Reading the start value may run a getter, and that getter may kill this animation.
    if (record.state == State::Done) return false;
    if (record.hasStart) {
        Call(extra.onStart);
        if (record.state == State::Done) return false;
    }
    return true;
}

// Handles a step that reaches a loop's end or has an OnUpdate to call. However many loops a long
// frame crosses, one value is written: 1.2 s into endless 0.5 s loops, two loops are passed and
// the value is taken at 0.2 / 0.5 = 0.4.
void TweenService::StepWithLoopsAndCallbacks(Record& record, Extra& extra) {
    bool last = false;
    while (record.elapsed >= LoopEnd(record.duration)) {
        if (IsLastLoop(record)) {
            last = true;
            break;
        }
        // The tolerance lets a loop end slightly early, which would leave a tiny negative
        // remainder without the max.
        record.elapsed = std::max(0.0f, record.elapsed - record.duration);
        NextLoop(record, extra);
    }
    // The last loop uses exactly 1, whatever the overshoot in time, so the animation rests on its
    // end value, or on its start value if the last loop runs backwards.
    const float progress = last ? 1.0f : record.elapsed / record.duration;
    Apply(record, extra, record.reversed ? 1.0f - progress : progress);
    // A setter can fail or kill the animation, and OnUpdate can kill it too; either way nothing
    // more may be called for it.
    if (record.state == State::Done) return;
    if (record.hasUpdate) {
        Call(extra.onUpdate);
        if (record.state == State::Done) return;
    }
    if (last) {
        // Marked before the callback, so that OnComplete already sees the animation as ended:
        // killing the same target there does not hit it again. The callback stays valid until
        // Sweep.
        MarkDone(record);
        if (record.hasComplete) Call(extra.onComplete);
    }
}

// Reads the target's current value and turns the stored end into the form Apply expects for this
// kind.
void TweenService::Start(Record& record, Extra& extra) {
    // Set before any value is read; set later, it would overwrite the Done left by a getter that
    // kills this animation.
    record.state = State::Running;
    const math::Vec3 end = Xyz(record.change);
    auto startVector = [&](math::Vec3 value) {
        record.start = math::Vec4(value, 0.0f);
        record.change = math::Vec4(end - value, 0.0f);
    };
    auto startAxis = [&](math::Vec3 value) {
        record.start = math::Vec4(value[record.axis], 0.0f, 0.0f, 0.0f);
        // Single-axis kinds carry their value in x, whichever axis they move; `axis` picks the
        // component only when reading and writing the target.
        record.change = math::Vec4(end.x - record.start.x, 0.0f, 0.0f, 0.0f);
    };
    auto startOffsets = [&](math::Vec4 value) {
        // Punches and shakes add an offset to the start. The change of 0 also leaves the start in
        // place when an incremental loop adds it.
        record.start = value;
        record.change = math::Vec4(0.0f);
    };
    switch (record.kind) {
        case TweenKind::Position: startVector(TransformOf(record.target).position()); break;
        case TweenKind::LocalPosition: startVector(TransformOf(record.target).localPosition()); break;
        case TweenKind::LocalScale: startVector(TransformOf(record.target).localScale()); break;
        case TweenKind::PositionAxis: startAxis(TransformOf(record.target).position()); break;
        case TweenKind::LocalPositionAxis: startAxis(TransformOf(record.target).localPosition()); break;
        case TweenKind::LocalScaleAxis: startAxis(TransformOf(record.target).localScale()); break;
        // `change` keeps the end quaternion here, because Apply interpolates between two rotations
        // rather than adding a difference.
        case TweenKind::Rotation: record.start = FromQuat(TransformOf(record.target).rotation()); break;
        case TweenKind::LocalRotation: record.start = FromQuat(TransformOf(record.target).localRotation()); break;
        case TweenKind::EulerRotation:
        case TweenKind::LocalEulerRotation: {
            const Transform& transform = TransformOf(record.target);
            const math::Vec3 start =
                record.kind == TweenKind::EulerRotation ? transform.eulerAngles() : transform.localEulerAngles();
            record.start = math::Vec4(start, 0.0f);
            record.change = math::Vec4(EulerChange(start, end, extra.rotateMode), 0.0f);
            break;
        }
        case TweenKind::Jump: startVector(TransformOf(record.target).position()); break;
        case TweenKind::LocalJump: startVector(TransformOf(record.target).localPosition()); break;
        case TweenKind::PunchPosition:
        case TweenKind::ShakePosition:
            startOffsets(math::Vec4(TransformOf(record.target).localPosition(), 0.0f));
            break;
        case TweenKind::PunchScale:
        case TweenKind::ShakeScale: startOffsets(math::Vec4(TransformOf(record.target).localScale(), 0.0f)); break;
        case TweenKind::PunchRotation:
        case TweenKind::ShakeRotation: startOffsets(FromQuat(TransformOf(record.target).localRotation())); break;
        case TweenKind::Channel: {
            math::Vec2 value{0.0f};
            try {
                // If the read throws, the failure is logged and the animation runs from 0.
                value = static_cast<TweenValueTarget*>(record.target)->GetTweenValue(extra.channel);
            } catch (const std::exception& error) {
                _log.Write(std::string("tween: reading a channel's start value failed: ") + error.what());
            }
            if (!HasTwoValues(extra.channel)) value.y = 0.0f;
            startVector(math::Vec3(value, 0.0f));
            if (!HasTwoValues(extra.channel)) record.change.y = 0.0f;
            break;
        }
        case TweenKind::Float: {
            float value = 0.0f;
            try {
                value = extra.getter();
            } catch (const std::exception& error) {
                _log.Write(std::string("tween: reading a float's start value failed: ") + error.what());
            }
            record.start = math::Vec4(value, 0.0f, 0.0f, 0.0f);
            record.change = math::Vec4(end.x - value, 0.0f, 0.0f, 0.0f);
            break;
        }
    }
    // -1 means no leg has been chosen yet, so the shake sets out from offset 0.
    extra.shakeLeg = -1;
}

// Prepares start, change and direction for the next loop; the time is left to the caller. Complete
// relies on this to go through loops without playing them.
void TweenService::NextLoop(Record& record, Extra& extra) {
    ++record.loopsDone;
    extra.shakeLeg = -1;
    switch (record.loopMode) {
        case LoopMode::Restart: return;
        case LoopMode::BackAndForth: record.reversed = !record.reversed; return;
        case LoopMode::Incremental: break;
    }
    switch (record.kind) {
        case TweenKind::Rotation:
        case TweenKind::LocalRotation: {
            // The next loop turns by the same rotation again, from this loop's end.
            const math::Quat start = ToQuat(record.start);
            const math::Quat end = ToQuat(record.change);
            record.start = record.change;
            // For turns about one axis, start 0 and end 90 degrees become start 90 and end 180.
            // Normalizing keeps rounding errors from growing over many loops.
            record.change = FromQuat(glm::normalize(end * glm::inverse(start) * end));
            return;
        }
        case TweenKind::EulerRotation:
        case TweenKind::LocalEulerRotation:
            // The change stays and only the start moves on: with a change of 270 the starts are 0,
            // 270, then 540 reduced to 180.
            record.start = math::Vec4(DropWholeTurns(Xyz(record.start + record.change)), 0.0f);
            return;
        default: record.start += record.change; return;
    }
}

// Writes the value at `t`, the linear progress with direction already applied: 0 is the start
// value, 1 the end value. `value` has no meaning for quaternion kinds, whose `change` is an end
// rotation; they use slerp instead.
void TweenService::Apply(Record& record, Extra& extra, float t) {
    const float e = EaseValue(record.ease, t, record.easeParams);
    const math::Vec4 value = record.start + record.change * e;
    switch (record.kind) {
        case TweenKind::Position: TransformOf(record.target).SetPosition(Xyz(value)); return;
        case TweenKind::LocalPosition: TransformOf(record.target).SetLocalPosition(Xyz(value)); return;
        case TweenKind::LocalScale: TransformOf(record.target).SetLocalScale(Xyz(value)); return;
        case TweenKind::PositionAxis: {
            Transform& transform = TransformOf(record.target);
            // Read again on every step, so the other two axes keep whatever else has moved them
            // meanwhile.
            math::Vec3 p = transform.position();
            p[record.axis] = value.x;
            transform.SetPosition(p);
            return;
        }
        case TweenKind::LocalPositionAxis: {
            Transform& transform = TransformOf(record.target);
            math::Vec3 p = transform.localPosition();
            p[record.axis] = value.x;
            transform.SetLocalPosition(p);
            return;
        }
        case TweenKind::LocalScaleAxis: {
            Transform& transform = TransformOf(record.target);
            math::Vec3 s = transform.localScale();
            s[record.axis] = value.x;
            transform.SetLocalScale(s);
            return;
        }
        case TweenKind::Rotation:
            TransformOf(record.target).SetRotation(glm::slerp(ToQuat(record.start), ToQuat(record.change), e));
            return;
        case TweenKind::LocalRotation:
            TransformOf(record.target).SetLocalRotation(glm::slerp(ToQuat(record.start), ToQuat(record.change), e));
            return;
        case TweenKind::EulerRotation: TransformOf(record.target).SetEulerAngles(Xyz(value)); return;
        case TweenKind::LocalEulerRotation: TransformOf(record.target).SetLocalEulerAngles(Xyz(value)); return;
        case TweenKind::Jump:
        case TweenKind::LocalJump: {
            const math::Vec3 p =
                JumpPosition(Xyz(record.start), Xyz(record.change), extra.power, extra.count, t, e);
            if (record.kind == TweenKind::Jump) {
                TransformOf(record.target).SetPosition(p);
            } else {
                TransformOf(record.target).SetLocalPosition(p);
            }
            return;
        }
        case TweenKind::PunchPosition:
        case TweenKind::PunchScale:
        case TweenKind::PunchRotation:
        case TweenKind::ShakePosition:
        case TweenKind::ShakeScale:
        case TweenKind::ShakeRotation: {
            // These follow their own envelopes on linear time; the ease does not apply.
            const bool punch = record.kind == TweenKind::PunchPosition || record.kind == TweenKind::PunchScale ||
                               record.kind == TweenKind::PunchRotation;
            const math::Vec3 offset = punch ? PunchOffset(extra.amount, extra.count, extra.elasticity, t)
                                            : ShakeOffset(extra, record.reversed ? 1.0f - t : t);
            Transform& transform = TransformOf(record.target);
            switch (record.kind) {
                case TweenKind::PunchPosition:
                case TweenKind::ShakePosition: transform.SetLocalPosition(Xyz(record.start) + offset); return;
                case TweenKind::PunchScale:
                case TweenKind::ShakeScale: transform.SetLocalScale(Xyz(record.start) + offset); return;
                // Multiplying on the right applies the offset in the axes of the start rotation.
                default: transform.SetLocalRotation(ToQuat(record.start) * math::EulerToQuat(offset)); return;
            }
        }
        case TweenKind::Channel:
        case TweenKind::Float:
            // Code outside the engine: a failing write ends the animation rather than the frame.
            try {
                if (record.kind == TweenKind::Float) {
                    extra.setter(value.x);
                } else {
                    static_cast<TweenValueTarget*>(record.target)->SetTweenValue(extra.channel, {value.x, value.y});
                }
            } catch (const std::exception& error) {
                _log.Write(std::string("tween: writing a value failed, animation ended: ") + error.what());
                // The record may already be Done, when Complete marked it before this write or the
                // setter killed it before throwing. Marking it twice would unlink it twice and
                // spoil the active count.
                if (record.state != State::Done) MarkDone(record);
            }
            return;
    }
}

math::Vec3 TweenService::ShakeOffset(Extra& extra, float t) {
    // The shake visits `count` random offsets on legs of equal time, then a
    // last leg back to 0, so it ends exactly at the start. Each offset turns
    // from the opposite of the one before by up to `randomness` degrees; with
    // fade-out, the k-th of n offsets has (n + 1 - k) / (n + 1) of the strength.
    const int legs = std::max(extra.count, 1) + 1;
    // A count of 3 makes 4 legs, so t = 0.3 gives position 1.2: leg 1, a fifth of the way along.
    // At t = 1 the position is 4 and the leg is clamped to 3, whose target is 0.
    const float position = t * static_cast<float>(legs);
    const int leg = std::clamp(static_cast<int>(position), 0, legs - 1);
    if (leg != extra.shakeLeg) {
        // A new leg sets out from the previous target, so the path has no break between
        // neighbouring legs. Legs skipped by a long frame are not drawn.
        extra.shakeFrom = extra.shakeLeg < 0 ? math::Vec3{0.0f} : extra.shakeTo;
        extra.shakeTo = math::Vec3{0.0f};
        if (leg + 1 < legs) {
            Random& random = Engine::Current().random();
            math::Vec3 direction = extra.shakeLeg < 0
                                       ? RandomDirection(random)
                                       : TurnRandomly(-extra.shakeDirection,
                                                      random.Range(-extra.randomness, extra.randomness), random);
            direction = OnShakingAxes(direction, extra.amount);
            extra.shakeDirection = direction;
            const float fade =
                extra.fadeOut ? 1.0f - static_cast<float>(leg + 1) / static_cast<float>(legs) : 1.0f;
            extra.shakeTo = direction * extra.amount * fade;
        }
        extra.shakeLeg = leg;
    }
    return glm::mix(extra.shakeFrom, extra.shakeTo, std::min(position - static_cast<float>(leg), 1.0f));
}

// Remembers which callback is running so that SetCallback can refuse to replace it. Callbacks can
// nest, for instance when one completes another animation, hence the outer one is restored
// afterwards. A standard exception is logged and does not stop the pass.
void TweenService::Call(TweenCallback& callback) {
    TweenCallback* const outer = std::exchange(_calling, &callback);
    try {
        callback();
    } catch (const std::exception& error) {
        _log.Write(std::string("tween: callback failed: ") + error.what());
    }
    _calling = outer;
}

void TweenService::SetCallback(TweenCallback& slot, bool& flag, TweenCallback callback, const char* name) {
    // Assigning over a running callback would destroy the captures it is still using.
    if (&slot == _calling) {
        _log.Write(std::string("tween: ") + name + " replaced from inside itself; ignored");
        return;
    }
    // The flag lets Step skip unset callbacks without touching the extra data; it must be read
    // before the move empties `callback`.
    flag = static_cast<bool>(callback);
    slot = std::move(callback);
}

// Call it once per animation, after checking that it is not Done. The slot is not freed and the
// callbacks are not reset here, because one of them may be running.
void TweenService::MarkDone(Record& record) {
    record.state = State::Done;
    UnlinkOwner(record);
    --_activeCount;
    _needsSweep = true;
}

// Jumps to where the full run would have ended. Three incremental loops from 0 to 5 move the start
// to 10 and finish at 15. An endless animation finishes at the end of its current loop.
void TweenService::Complete(Record& record, Extra& extra) {
    if (record.state == State::Waiting) {
        // A waiting record still holds its raw end value in `change`, so the start has to be read
        // before anything can be applied. OnStart is not called on this path.
        Start(record, extra);
        if (record.state == State::Done) return;
    }
    while (!IsLastLoop(record) && record.loops >= 0) NextLoop(record, extra);
    // Done before the write and the callback, so that a Kill from either finds nothing left to
    // end.
    MarkDone(record);
    Apply(record, extra, record.reversed ? 0.0f : 1.0f);
    if (record.hasComplete) Call(extra.onComplete);
}

void TweenService::KillRecord(Record& record, Extra& extra, bool complete) {
    if (complete) {
        Complete(record, extra);
    } else {
        MarkDone(record);
    }
}

// Ends all animations owned by `target` and returns how many this call ended itself. Null matches
// nothing.
int TweenService::Kill(const void* target, bool complete) {
    const std::uint32_t head = target ? _ownerHeads[BucketOf(target)] : kNoSlot;
    if (head == kNoSlot) return 0;
    // Take the matches first: completion callbacks may kill and make
    // animations, which changes the ring; those made meanwhile are spared.
    const std::size_t begin = _killing.size();
    std::uint32_t slot = head;
    do {
        const Record& record = RecordAt(slot);
        if (record.owner == target) _killing.push_back(slot);
        slot = record.ownerNext;
    } while (slot != head);
    int killed = 0;
    // By index, since a nested Kill may make the vector reallocate.
    for (std::size_t i = begin; i < _killing.size(); ++i) {
        Record& record = RecordAt(_killing[i]);
        if (record.state == State::Done) continue;  // ended by an earlier one's callback
        ++killed;
        KillRecord(record, ExtraAt(_killing[i]), complete);
    }
    _killing.resize(begin);
    return killed;
}

// Delayed animations count as well; ended ones do not, because MarkDone takes them out of the ring
// at once.
bool TweenService::IsTweening(const void* target) const {
    const std::uint32_t head = target ? _ownerHeads[BucketOf(target)] : kNoSlot;
    if (head == kNoSlot) return false;
    std::uint32_t slot = head;
    do {
        // The high bits of a slot choose the chunk and the low bits the record in it, which
        // requires kChunkSize to be 1 << kChunkBits.
        const Record& record = _chunks[slot >> kChunkBits]->records[slot & (kChunkSize - 1)];
        if (record.owner == target) return true;
        slot = record.ownerNext;
    } while (slot != head);
    return false;
}

// Compacts _order in place and keeps the order of play: [3, 7, 5] with 7 ended becomes [3, 5].
// `kept` never gets ahead of the entry being read, so no unread slot is overwritten.
void TweenService::Sweep() {
    if (!_needsSweep) return;
    _needsSweep = false;
    std::size_t kept = 0;
    for (const std::uint32_t slot : _order) {
        Record& record = RecordAt(slot);
        if (record.state != State::Done) {
            _order[kept++] = slot;
            continue;
        }
        // A new generation makes every handle to the old animation read as ended.
        ++record.generation;
        // Resetting the functions destroys their captures now instead of when the slot is next
        // used.
        Extra& extra = ExtraAt(slot);
        extra.onStart.Reset();
        extra.onUpdate.Reset();
        extra.onComplete.Reset();
        extra.getter.Reset();
        extra.setter.Reset();
        _free.push_back(slot);
    }
    _order.resize(kept);
}
