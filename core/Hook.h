#pragma once
// A multicast hook: handlers are called in subscription order, synchronously,
// by whoever raises it, with the raise's arguments. A handler subscribed
// during a raise is first called by the next raise; one unsubscribed during a
// raise is not called after that point. Subscribing hands back a
// HookSubscription that unsubscribes when it goes, so a component that keeps
// it as a member is never called once it is destroyed, even though the hook
// outlives scenes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

// One handler's place on a hook. Move-only; empty after a move or Unsubscribe.
class HookSubscription {
public:
    HookSubscription() = default;
    HookSubscription(HookSubscription&& other) noexcept;
    HookSubscription& operator=(HookSubscription&& other) noexcept;
    HookSubscription(const HookSubscription&) = delete;
    HookSubscription& operator=(const HookSubscription&) = delete;
    ~HookSubscription() { Unsubscribe(); }

    void Unsubscribe();

private:
    template <typename... Args>
    friend class Hook;
    using Leave = void (*)(void* hook, std::uint64_t id);
    HookSubscription(void* hook, Leave leave, std::uint64_t id) : _hook(hook), _leave(leave), _id(id) {}

    void* _hook = nullptr;
    Leave _leave = nullptr;
    std::uint64_t _id = 0;
};

template <typename... Args>
class Hook {
public:
    Hook() = default;
    Hook(const Hook&) = delete;
    Hook& operator=(const Hook&) = delete;

    [[nodiscard]] HookSubscription Subscribe(std::function<void(Args...)> handler) {
        const std::uint64_t id = _nextId++;
        _handlers.push_back({id, std::move(handler)});
        return HookSubscription(this, &Hook::Leave, id);
    }

    // With no handler, nothing happens.
    void Raise(Args... args) {
        ++_raising;
        // Only the handlers there when the raise began; each is copied before
        // it runs because a subscription inside it may move the list.
        const std::size_t count = _handlers.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (_handlers[i].id == 0) continue;
            std::function<void(Args...)> call = _handlers[i].call;
            call(args...);
        }
        if (--_raising == 0) std::erase_if(_handlers, [](const Handler& handler) { return handler.id == 0; });
    }

    std::size_t handlerCount() const {
        return static_cast<std::size_t>(
            std::count_if(_handlers.begin(), _handlers.end(), [](const Handler& handler) { return handler.id != 0; }));
    }

private:
    struct Handler {
        std::uint64_t id;  // 0: unsubscribed during a raise, removed when the raise ends
        std::function<void(Args...)> call;
    };

    static void Leave(void* hook, std::uint64_t id) { static_cast<Hook*>(hook)->Unsubscribe(id); }

    void Unsubscribe(std::uint64_t id) {
        auto found =
            std::find_if(_handlers.begin(), _handlers.end(), [id](const Handler& handler) { return handler.id == id; });
        if (found == _handlers.end()) return;
        if (_raising > 0) {
            found->id = 0;
        } else {
            _handlers.erase(found);
        }
    }

    std::vector<Handler> _handlers;
    std::uint64_t _nextId = 1;
    int _raising = 0;  // raises under way; a handler may raise again
};
