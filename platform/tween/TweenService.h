#pragma once
// The animation service: owns every animation and advances them once per
// frame, after the delayed calls and routines. The game makes animations
// with the tween:: functions of platform/tween/Tween.h; this header is the
// engine's side and the place where the order of a pass is defined.
//
// One pass (Advance), in this order:
//   - animations are visited in order of creation, so where two write the
//     same value in one frame the one created later wins;
//   - an animation made before the pass (in a frame step, a delayed call, or
//     between frames) is visited by it: when its delay is over it reads its
//     start value, calls OnStart, and already moves by the rest of that
//     frame's time; one made during the pass (from a callback) waits for the
//     next pass;
//   - a running animation writes its value, calls OnUpdate, and when its
//     last loop is over, OnComplete;
//   - at the end, completed and killed animations go back to the pool.
// Game-time animations move by the frame's game time (nothing while the time
// scale is 0), real-time ones by its real time.
//
// Kills may come from anywhere, callbacks included: a killed animation never
// calls back again. Records sit in fixed-size chunks that never move and are
// reused through a free list, so after warm-up nothing is allocated.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/Math.h"
#include "platform/tween/Ease.h"
#include "platform/tween/InPlaceFunction.h"
#include "platform/tween/TweenHandle.h"
#include "platform/tween/TweenValueTarget.h"

class Clock;
class Log;

using TweenFloatGetter = InPlaceFunction<float()>;
using TweenFloatSetter = InPlaceFunction<void(float)>;

// What an animation writes and how its value moves.
enum class TweenKind : std::uint8_t {
    Position, LocalPosition, LocalScale,              // a vector: start + change * ease
    PositionAxis, LocalPositionAxis, LocalScaleAxis,  // one axis of one of those
    Rotation, LocalRotation,                          // a quaternion end: the shorter way round
    EulerRotation, LocalEulerRotation,                // Euler angles, turned as RotateMode says
    Jump, LocalJump,                                  // a position, with arcs of height `power`
    PunchPosition, PunchScale, PunchRotation,         // local values; offset `amount` dies out
    ShakePosition, ShakeScale, ShakeRotation,         // local values; random offsets of `amount`
    Channel,                                          // one channel of a TweenValueTarget
    Float,                                            // a plain float through getter and setter
};

// What the tween:: functions ask the service for. Fields a kind does not use are ignored.
struct TweenRequest {
    TweenKind kind = TweenKind::Position;
    void* target = nullptr;        // Transform* or TweenValueTarget*, by kind
    const void* owner = nullptr;   // what kills match
    math::Vec4 end{0.0f};          // vectors in xyz, one value in x, two in xy, quaternions as xyzw
    float duration = 0.0f;         // seconds
    int axis = 0;                  // 0, 1, 2: x, y, z
    TweenChannel channel = TweenChannel::Alpha;
    RotateMode rotateMode = RotateMode::ShortestPath;
    math::Vec3 amount{0.0f};       // punch offset or shake strength, per axis (degrees for rotations)
    float power = 0.0f;            // jump height
    int count = 1;                 // jumps; oscillations of a punch; offsets of a shake
    float elasticity = 1.0f;       // punch: 0 only forward, 1 as far back as forward
    float randomness = 90.0f;      // shake: degrees a new offset may turn from the opposite of the last
    bool fadeOut = true;           // shake: strength falls to 0 over the duration
    TweenFloatGetter getter;       // Float
    TweenFloatSetter setter;       // Float
};

class TweenService {
public:
    // The engine advances the service with the clock's deltas of each frame
    // (see Advance); the service keeps no time of its own.
    TweenService(Clock& clock, Log& log);
    ~TweenService();
    TweenService(const TweenService&) = delete;
    TweenService& operator=(const TweenService&) = delete;

    // Makes an animation; it starts at the next pass (see above). A negative
    // duration is logged and taken as 0.
    TweenHandle Create(TweenRequest request);

    // Ends every animation known by `target` (a Transform*, a component, a
    // value target's identity or a Float owner). With `complete` each jumps to
    // its end value and calls OnComplete, in order of creation. Returns how many.
    int Kill(const void* target, bool complete = false);
    bool IsTweening(const void* target) const;
    // Animations not yet completed or killed.
    int activeCount() const { return _activeCount; }

    // Engine: one pass, with the frame's game and real seconds.
    void Advance(float gameSeconds, float realSeconds);
    // Engine: `target` is leaving the scene; its animations end without completing.
    void KillTarget(const void* target) { Kill(target, false); }

private:
    friend class TweenHandle;

    enum class State : std::uint8_t { Waiting, Running, Done };

    // What every pass reads. Kept small; the rest is in Extra.
    struct Record {
        math::Vec4 start{0.0f};   // read when the animation starts (quaternions as xyzw)
        math::Vec4 change{0.0f};  // end - start; the end rotation for quaternion kinds; the end until started
        void* target = nullptr;
        const void* owner = nullptr;
        EaseParams easeParams;
        float duration = 0.0f;
        float delay = 0.0f;
        float elapsed = 0.0f;     // in the delay while waiting, then in the current loop
        std::int32_t loops = 1;   // -1: without end
        std::int32_t loopsDone = 0;
        std::uint32_t generation = 0;
        std::uint32_t slot = 0;
        std::uint32_t ownerPrev = 0;  // the ring of live records whose owners share a bucket
        std::uint32_t ownerNext = 0;
        TweenKind kind = TweenKind::Position;
        ::Ease ease = kDefaultEase;
        LoopMode loopMode = LoopMode::Restart;
        State state = State::Done;
        std::uint8_t axis = 0;
        bool realTime = false;
        bool reversed = false;    // a back-and-forth loop running backwards
        bool hasStart = false;
        bool hasUpdate = false;
        bool hasComplete = false;
    };

    // What only some animations need: callbacks, getter and setter, jump, punch and shake.
    struct Extra {
        TweenCallback onStart;
        TweenCallback onUpdate;
        TweenCallback onComplete;
        TweenFloatGetter getter;
        TweenFloatSetter setter;
        math::Vec3 amount{0.0f};
        float power = 0.0f;
        int count = 1;
        float elasticity = 1.0f;
        float randomness = 0.0f;
        bool fadeOut = true;
        TweenChannel channel = TweenChannel::Alpha;
        RotateMode rotateMode = RotateMode::ShortestPath;
        // Shake progress: the leg being travelled, between two offsets.
        int shakeLeg = -1;
        math::Vec3 shakeFrom{0.0f};
        math::Vec3 shakeTo{0.0f};
        math::Vec3 shakeDirection{0.0f};
    };

    static constexpr std::uint32_t kChunkBits = 8;
    static constexpr std::uint32_t kChunkSize = 1u << kChunkBits;
    struct Chunk {
        std::array<Record, kChunkSize> records;
        std::array<Extra, kChunkSize> extras;
    };

    Record& RecordAt(std::uint32_t slot) { return _chunks[slot >> kChunkBits]->records[slot & (kChunkSize - 1)]; }
    Extra& ExtraAt(std::uint32_t slot) { return _chunks[slot >> kChunkBits]->extras[slot & (kChunkSize - 1)]; }
    std::uint32_t TakeSlot();
    // The live record a handle refers to, or null; `option` names what the
    // caller wanted, for the log line when there is none.
    Record* Resolve(const TweenHandle& handle, const char* option);
    Record* Find(const TweenHandle& handle);

    void Step(std::uint32_t slot, float seconds);
    // Of a waiting animation: true once its delay is over and it runs, with
    // `seconds` cut to the part of the frame after the delay.
    bool EndDelay(Record& record, Extra& extra, float& seconds);
    // The rest of a step whose time reached a loop's end or that calls back on update.
    void StepWithLoopsAndCallbacks(Record& record, Extra& extra);
    void Start(Record& record, Extra& extra);
    bool IsLastLoop(const Record& record) const { return record.loops >= 0 && record.loopsDone + 1 >= record.loops; }
    void NextLoop(Record& record, Extra& extra);
    // Writes the value at `t` (0..1 within the current loop, already reversed).
    void Apply(Record& record, Extra& extra, float t);
    math::Vec3 ShakeOffset(Extra& extra, float t);
    // Calls a callback; a failure is logged and the pass goes on.
    void Call(TweenCallback& callback);
    // Sets one of a record's callbacks, unless that one is running now.
    void SetCallback(TweenCallback& slot, bool& flag, TweenCallback callback, const char* name);
    void MarkDone(Record& record);
    void Complete(Record& record, Extra& extra);
    void KillRecord(Record& record, Extra& extra, bool complete);
    void Sweep();

    // Live records are linked in rings by hashed owner, in order of creation,
    // so a kill or query walks only the records of its bucket: removing a
    // scene of n animated objects costs O(n), not O(n * animations).
    static constexpr std::size_t kOwnerBuckets = 4096;
    static constexpr std::uint32_t kNoSlot = 0xFFFFFFFFu;
    static std::size_t BucketOf(const void* owner);
    void LinkOwner(Record& record);
    void UnlinkOwner(Record& record);

    Log& _log;
    std::vector<std::unique_ptr<Chunk>> _chunks;
    std::vector<std::uint32_t> _order;  // slots in order of creation, done ones until the next sweep
    std::vector<std::uint32_t> _free;
    std::vector<std::uint32_t> _killing;  // a stack: each Kill call works on its own top part
    TweenCallback* _calling = nullptr;    // the callback running now, which must not be replaced
    std::uint32_t _slotCount = 0;
    int _activeCount = 0;
    bool _advancing = false;
    bool _needsSweep = false;
    std::array<std::uint32_t, kOwnerBuckets> _ownerHeads;
};
