/*
 * Keeps handlers in a list keyed by id and gives each subscriber a token that removes its own
 * entry. During a raise, removal only zeroes the id, so the indexes the loop walks stay valid. A
 * token holds a plain pointer to its hook, so the hook must outlive it.
 */
#include "shop_ui/UpgradeHook.h"

#include <algorithm>
#include <utility>

UpgradeSubscription::UpgradeSubscription(UpgradeSubscription&& other) noexcept
    : _hook(std::exchange(other._hook, nullptr)), _id(std::exchange(other._id, 0)) {}

UpgradeSubscription& UpgradeSubscription::operator=(UpgradeSubscription&& other) noexcept {
    if (this != &other) {
        // The old handler must leave first: once the pair is overwritten, nothing could remove it.
        Unsubscribe();
        _hook = std::exchange(other._hook, nullptr);
        _id = std::exchange(other._id, 0);
    }
    return *this;
}

void UpgradeSubscription::Unsubscribe() {
    if (_hook != nullptr) _hook->Unsubscribe(_id);
    _hook = nullptr;
    _id = 0;
}

UpgradeSubscription UpgradeHook::Subscribe(std::function<void()> handler) {
    // Ids start at 1, which leaves 0 free as the removed mark.
    const std::uint64_t id = _nextId++;
    _handlers.push_back({id, std::move(handler)});
    return UpgradeSubscription(*this, id);
}

void UpgradeHook::Raise() {
    ++_raising;
    // Only the handlers there when the raise began; each is copied before
    // it runs because a subscription inside it may move the list.
    const std::size_t count = _handlers.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (_handlers[i].id == 0) continue;
        std::function<void()> call = _handlers[i].call;
        call();
    }
    // If a handler raises this hook again, the inner raise ends with the count at 1 and skips the
    // sweep, because the outer loop still indexes the list.
    if (--_raising == 0) std::erase_if(_handlers, [](const Handler& handler) { return handler.id == 0; });
}

std::size_t UpgradeHook::handlerCount() const {
    return static_cast<std::size_t>(
        std::count_if(_handlers.begin(), _handlers.end(), [](const Handler& handler) { return handler.id != 0; }));
}

void UpgradeHook::Unsubscribe(std::uint64_t id) {
    auto found = std::find_if(_handlers.begin(), _handlers.end(), [id](const Handler& handler) { return handler.id == id; });
    if (found == _handlers.end()) return;
    if (_raising > 0) {
        found->id = 0;
    } else {
        _handlers.erase(found);
    }
}
