#pragma once
// A parameterless multicast hook: handlers are called in subscription order,
// synchronously, by whoever raises it. A handler subscribed during a raise is
// first called by the next raise; one unsubscribed during a raise is not
// called after that point. Subscribing hands back an UpgradeSubscription that
// unsubscribes when it goes, so a component that keeps it as a member is
// never called once it is destroyed, even though the hook outlives scenes.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

class UpgradeHook;

// One handler's place on a hook. Move-only; empty after a move or Unsubscribe.
class UpgradeSubscription {
public:
    UpgradeSubscription() = default;
    UpgradeSubscription(UpgradeSubscription&& other) noexcept;
    UpgradeSubscription& operator=(UpgradeSubscription&& other) noexcept;
    UpgradeSubscription(const UpgradeSubscription&) = delete;
    UpgradeSubscription& operator=(const UpgradeSubscription&) = delete;
    ~UpgradeSubscription() { Unsubscribe(); }

    void Unsubscribe();

private:
    friend class UpgradeHook;
    UpgradeSubscription(UpgradeHook& hook, std::uint64_t id) : _hook(&hook), _id(id) {}

    UpgradeHook* _hook = nullptr;
    std::uint64_t _id = 0;
};

class UpgradeHook {
public:
    UpgradeHook() = default;
    UpgradeHook(const UpgradeHook&) = delete;
    UpgradeHook& operator=(const UpgradeHook&) = delete;

    [[nodiscard]] UpgradeSubscription Subscribe(std::function<void()> handler);
    // With no handler, nothing happens.
    void Raise();
    std::size_t handlerCount() const;

private:
    friend class UpgradeSubscription;

    struct Handler {
        std::uint64_t id;  // 0: unsubscribed during a raise, removed when the raise ends
        std::function<void()> call;
    };

    void Unsubscribe(std::uint64_t id);

    std::vector<Handler> _handlers;
    std::uint64_t _nextId = 1;
    int _raising = 0;  // raises under way; a handler may raise again
};
