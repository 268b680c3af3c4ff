#pragma once
// A routine is a coroutine that the scheduler steps: it runs until it waits,
// and is resumed when its wait is over, within the frame's delayed-call pass.
//
//     Routine Blink(Object& light) {
//         while (true) {
//             light.SetActive(!light.activeSelf());
//             co_await WaitRealSeconds{0.5f};
//         }
//     }
//     engine.scheduler().StartRoutine(this, Blink(object));
//
// Everything the routine uses must outlive it, or it must be stopped first;
// routines of a component stop when its object leaves the scene.
#include <coroutine>
#include <exception>
#include <utility>

struct WaitGameSeconds {
    float seconds;
};
struct WaitRealSeconds {
    float seconds;
};
// Resumes in the next frame.
struct WaitFrame {};

class Routine {
public:
    enum class WaitKind { None, GameSeconds, RealSeconds, Frame };

    struct promise_type {
        WaitKind waitKind = WaitKind::None;
        float waitSeconds = 0.0f;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        std::suspend_always await_transform(WaitGameSeconds wait) { return Wait(WaitKind::GameSeconds, wait.seconds); }
        std::suspend_always await_transform(WaitRealSeconds wait) { return Wait(WaitKind::RealSeconds, wait.seconds); }
        std::suspend_always await_transform(WaitFrame) { return Wait(WaitKind::Frame, 0.0f); }

    private:
        std::suspend_always Wait(WaitKind kind, float seconds) {
            waitKind = kind;
            waitSeconds = seconds;
            return {};
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Destroy();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Destroy(); }

    Handle handle() const { return _handle; }

private:
    explicit Routine(Handle handle) : _handle(handle) {}
    void Destroy() {
        if (_handle) _handle.destroy();
        _handle = {};
    }

    Handle _handle;
};
