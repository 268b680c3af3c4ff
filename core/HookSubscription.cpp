/*
 * Hands the duty to leave a hook from one subscription to the next; a moved-from or already
 * unsubscribed object holds null and does nothing.
 */
#include "core/Hook.h"

#include <utility>

HookSubscription::HookSubscription(HookSubscription&& other) noexcept
    : _hook(std::exchange(other._hook, nullptr)),
      _leave(std::exchange(other._leave, nullptr)),
      _id(std::exchange(other._id, 0)) {}

HookSubscription& HookSubscription::operator=(HookSubscription&& other) noexcept {
    if (this != &other) {
        // Leaves the hook held so far, which overwriting the fields would lose.
        Unsubscribe();
        _hook = std::exchange(other._hook, nullptr);
        _leave = std::exchange(other._leave, nullptr);
        _id = std::exchange(other._id, 0);
    }
    return *this;
}

void HookSubscription::Unsubscribe() {
    if (_hook != nullptr) _leave(_hook, _id);
    _hook = nullptr;
    _leave = nullptr;
    _id = 0;
}
