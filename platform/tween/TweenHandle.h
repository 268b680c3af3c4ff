#pragma once
// A handle to one animation, returned by the tween:: functions. Its options
// read as a sentence after the call that made the animation:
//
//     tween::MoveTo(transform, end, 0.5f).Ease(Ease::Linear).Loops(2, LoopMode::BackAndForth).OnComplete(fn);
//
// Set options right after creating the animation, in the same frame: it
// starts at the next pass of the service, and options set after that apply
// from then on (a delay set after the start is refused). A handle may be
// kept; once the animation has completed or been killed it refers to nothing
// (IsActive() is false, options are logged and ignored, Kill does nothing),
// even after its record has been reused by another animation.
#include <cstdint>

#include "platform/tween/Ease.h"
#include "platform/tween/InPlaceFunction.h"

class TweenService;

enum class LoopMode : std::uint8_t {
    Restart,       // every loop starts again from the start value
    BackAndForth,  // every loop plays the one before it backwards
    Incremental,   // every loop adds the change again, from where the last one ended
};

// How a rotation with Euler end values turns.
enum class RotateMode : std::uint8_t {
    // Per axis: an end above 360 is reduced modulo 360 (negative ends are
    // kept), and a change of more than 180 degrees either way goes the other
    // way round instead (-(360 - |change|) or 360 - |change|).
    ShortestPath,
    // The end minus the start, literally: (0, 0, 720) turns twice.
    Beyond360,
};

// Callbacks keep their captures in place (48 bytes); a larger capture does
// not compile. Capture pointers or references to larger state.
using TweenCallback = InPlaceFunction<void()>;

class TweenHandle {
public:
    TweenHandle() = default;  // refers to nothing

    // The curve of every loop; OutQuad unless told.
    TweenHandle& Ease(::Ease ease);
    // How far back curves go past the end (default 1.70158).
    TweenHandle& Overshoot(float overshoot);
    // Height and length of the swings of elastic curves (see EaseParams).
    TweenHandle& Elastic(float amplitude, float period);
    // Waits this long before it starts and reads its start value; in the
    // animation's own time (game or real).
    TweenHandle& Delay(float seconds);
    // Plays `count` times in all (-1: without end; 0 is taken as 1).
    TweenHandle& Loops(int count, LoopMode mode = LoopMode::Restart);
    // Runs on real (unscaled) time, so it goes on while the game is paused.
    TweenHandle& RealTime(bool realTime = true);

    // Once, when it starts (after its delay), just after reading its start value.
    TweenHandle& OnStart(TweenCallback callback);
    // Every pass of the service while it runs (also while its time stands
    // still), after the value has been written.
    TweenHandle& OnUpdate(TweenCallback callback);
    // Once, after the last loop or when killed with completion.
    // A callback may kill animations and make new ones, but not replace itself.
    TweenHandle& OnComplete(TweenCallback callback);

    // Not yet completed or killed.
    bool IsActive() const;
    // Ends this animation; with `complete` it jumps to its end value first
    // and calls OnComplete. Nothing happens for a finished one.
    void Kill(bool complete = false);

private:
    friend class TweenService;
    TweenHandle(TweenService* service, std::uint32_t slot, std::uint32_t generation)
        : _service(service), _slot(slot), _generation(generation) {}

    TweenService* _service = nullptr;
    std::uint32_t _slot = 0;
    std::uint32_t _generation = 0;
};
