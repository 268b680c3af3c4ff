#pragma once
// Delayed calls and routines. Delayed calls fire on game time, so they wait
// while the clock is stopped; routines wait game seconds, real seconds or a
// frame. Both are stepped once per frame, after the frame steps, in the order
// they fell due. An owner is any address that identifies who scheduled the
// work (usually a component); everything of an owner can be cancelled at once.
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/time/Clock.h"
#include "platform/time/Routine.h"

class Log;

using RoutineId = std::uint64_t;

class Scheduler {
public:
    Scheduler(Clock& clock, Log& log) : _clock(clock), _log(log) {}
    ~Scheduler();

    // Calls `call` once, `delaySeconds` of game time from now.
    void Invoke(const void* owner, std::string_view name, float delaySeconds, std::function<void()> call);
    void CancelInvoke(const void* owner, std::string_view name);
    bool IsInvoking(const void* owner, std::string_view name) const;

    // Runs the routine at once up to its first wait. The id stays unique.
    RoutineId StartRoutine(const void* owner, Routine routine);
    // The routine is never stepped again. Safe from inside the routine itself.
    void StopRoutine(RoutineId id);
    bool IsRunning(RoutineId id) const;

    // Cancels every delayed call and stops every routine of `owner`.
    void CancelAll(const void* owner);

    // Engine: runs the delayed calls and routine steps that are due.
    void RunDue();

private:
    struct DelayedCall {
        const void* owner;
        std::string_view name;  // in _names
        double due;
        std::uint64_t order;
        std::function<void()> call;
        bool cancelled = false;
    };
    struct RoutineRecord {
        RoutineId id;
        const void* owner;
        Routine routine;
        double due = 0.0;          // game or real seconds, by wait kind
        std::int64_t dueFrame = 0;  // for a frame wait
        bool stopped = false;
    };

    // Steps a routine until its next wait; false when it is finished.
    bool Step(RoutineRecord& record);
    bool IsDue(const RoutineRecord& record) const;
    void RunDueCalls();
    void RunDueRoutines();

    Clock& _clock;
    Log& _log;
    std::vector<DelayedCall> _calls;
    // Every name a call was given, kept so that a call made again under a
    // name seen before stores no new text.
    std::set<std::string, std::less<>> _names;
    std::vector<RoutineRecord> _routines;
    std::uint64_t _nextOrder = 0;
    RoutineId _nextRoutineId = 1;
    RoutineId _runningRoutine = 0;  // the routine being stepped, if any
    bool _stopRunning = false;      // it asked to be stopped
};
