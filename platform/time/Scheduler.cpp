/*
 * Runs delayed calls and coroutine steps from two lists, once per RunDue, calls before routines.
 * Cancelling or stopping an entry only marks it, and marked entries are erased at the end of the
 * next pass, so callbacks may cancel and schedule work while a pass walks the lists. A routine
 * takes its first step inside StartRoutine and its later ones in the passes. Due times are read
 * from the clock, so BeginFrame must move it on before RunDue.
 */
#include "platform/time/Scheduler.h"

#include <algorithm>
#include <exception>

#include "platform/services/Log.h"

namespace {

// Sums of frame times do not land exactly on a due time; a wait that is over
// up to rounding is over.
constexpr double kDueTolerance = 1e-7;

}  // namespace

Scheduler::~Scheduler() = default;

// A negative delay counts as 0. The stored name is a view into _names, a set whose nodes stay put
// and are never erased, so it outlives the caller's text.
void Scheduler::Invoke(const void* owner, std::string_view name, float delaySeconds, std::function<void()> call) {
    auto known = _names.find(name);
    if (known == _names.end()) known = _names.emplace(name).first;
    _calls.push_back({owner, *known, _clock.time() + std::max(delaySeconds, 0.0f), _nextOrder++,
                      std::move(call)});
}

void Scheduler::CancelInvoke(const void* owner, std::string_view name) {
    for (DelayedCall& call : _calls) {
        if (call.owner == owner && call.name == name) call.cancelled = true;
    }
}

bool Scheduler::IsInvoking(const void* owner, std::string_view name) const {
    return std::any_of(_calls.begin(), _calls.end(), [&](const DelayedCall& call) {
        return !call.cancelled && call.owner == owner && call.name == name;
    });
}

RoutineId Scheduler::StartRoutine(const void* owner, Routine routine) {
    RoutineRecord record{_nextRoutineId++, owner, std::move(routine)};
    // The id is copied first because the record is moved into the list. A routine that ends in its
    // first step is never listed, and its frame dies with the local record.
    const RoutineId id = record.id;
    if (Step(record)) _routines.push_back(std::move(record));
    return id;
}

void Scheduler::StopRoutine(RoutineId id) {
    // While a routine is stepped its record is a local, not the one in the list, and a mark on its
    // slot would be overwritten; the flag tells Step instead.
    if (id == _runningRoutine) _stopRunning = true;
    for (RoutineRecord& record : _routines) {
        if (record.id == id) record.stopped = true;
    }
}

bool Scheduler::IsRunning(RoutineId id) const {
    if (id == _runningRoutine && id != 0) return true;
    return std::any_of(_routines.begin(), _routines.end(),
                       [&](const RoutineRecord& record) { return record.id == id && !record.stopped; });
}

void Scheduler::CancelAll(const void* owner) {
    for (DelayedCall& call : _calls) {
        if (call.owner == owner) call.cancelled = true;
    }
    for (RoutineRecord& record : _routines) {
        if (record.owner == owner) record.stopped = true;
    }
}

void Scheduler::RunDue() {
    RunDueCalls();
    RunDueRoutines();
}

void Scheduler::RunDueCalls() {
    // Only calls scheduled before this pass may run in it, so a call that
    // schedules itself with no delay runs once per frame, not for ever.
    const std::uint64_t passLimit = _nextOrder;
    const double now = _clock.time() + kDueTolerance;
    // Each turn searches the whole list again, because the call just run may have added or
    // cancelled entries. Of two calls due at 1.0 with orders 7 and 3, order 3 runs first.
    while (true) {
        auto next = _calls.end();
        for (auto it = _calls.begin(); it != _calls.end(); ++it) {
            if (it->cancelled || it->order >= passLimit || it->due > now) continue;
            if (next == _calls.end() || it->due < next->due || (it->due == next->due && it->order < next->order)) {
                next = it;
            }
        }
        if (next == _calls.end()) break;
        // The function is moved out and the entry marked before the call, since a nested Invoke
        // may reallocate the list and leave next dangling.
        std::function<void()> call = std::move(next->call);
        next->cancelled = true;
        try {
            call();
        } catch (const std::exception& error) {
            _log.Write(std::string("time: delayed call failed: ") + error.what());
        }
    }
    std::erase_if(_calls, [](const DelayedCall& call) { return call.cancelled; });
}

bool Scheduler::IsDue(const RoutineRecord& record) const {
    const auto& promise = record.routine.handle().promise();
    switch (promise.waitKind) {
        case Routine::WaitKind::GameSeconds: return record.due <= _clock.time() + kDueTolerance;
        case Routine::WaitKind::RealSeconds: return record.due <= _clock.unscaledTime() + kDueTolerance;
        case Routine::WaitKind::Frame: return _clock.frameCount() >= record.dueFrame;
        case Routine::WaitKind::None: return true;
    }
    return true;
}

void Scheduler::RunDueRoutines() {
    // Routines started during the pass already ran their first step.
    const size_t count = _routines.size();
    for (size_t i = 0; i < count; ++i) {
        if (_routines[i].stopped || !IsDue(_routines[i])) continue;
        // Step through a moved-out record: the routine may start others,
        // which grows the list under us.
        RoutineRecord record = std::move(_routines[i]);
        const bool running = Step(record);
        _routines[i] = std::move(record);
        if (!running) _routines[i].stopped = true;
    }
    std::erase_if(_routines, [](const RoutineRecord& record) { return record.stopped; });
}

bool Scheduler::Step(RoutineRecord& record) {
    auto handle = record.routine.handle();
    // A routine can start another, which nests Step. If routine 4 starts 5, the inner step puts 4
    // back, so 4 can still stop itself afterwards.
    const RoutineId outer = _runningRoutine;
    const bool outerStop = _stopRunning;
    _runningRoutine = record.id;
    _stopRunning = false;
    handle.resume();
    const bool stopped = _stopRunning;
    _runningRoutine = outer;
    _stopRunning = outerStop;
    if (stopped) return false;
    auto& promise = handle.promise();
    if (promise.error) {
        try {
            std::rethrow_exception(promise.error);
        } catch (const std::exception& error) {
            _log.Write(std::string("time: routine failed: ") + error.what());
        } catch (...) {
            _log.Write("time: routine failed");
        }
        return false;
    }
    if (handle.done()) return false;
    switch (promise.waitKind) {
        // Waits count from now, not from the last due time: a wait due at 1.0 but resumed at 1.25
        // makes a following 0.5 s wait end at 1.75.
        case Routine::WaitKind::GameSeconds: record.due = _clock.time() + promise.waitSeconds; break;
        case Routine::WaitKind::RealSeconds: record.due = _clock.unscaledTime() + promise.waitSeconds; break;
        case Routine::WaitKind::Frame: record.dueFrame = _clock.frameCount() + 1; break;
        case Routine::WaitKind::None: break;
    }
    return true;
}
