#pragma once
// A multicast event of a UI control. Listeners run in the order they were
// added. Adding or removing listeners from inside a listener is safe: one
// added during a call is first called by the next call, and one removed
// during a call is not called after its removal. Listeners are set up with
// the UI, not per frame, so they are plain std::function objects.
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

template <typename... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;
    // Names one added listener for its removal; never 0.
    using ListenerId = std::size_t;

    ListenerId AddListener(Listener listener) {
        _entries.push_back({_nextId, std::move(listener)});
        return _nextId++;
    }

    // Removing an id that is not (or no longer) listening does nothing.
    void RemoveListener(ListenerId id) {
        for (Entry& entry : _entries) {
            if (entry.id == id) entry.id = 0;
        }
        if (_depth == 0) Compact();
    }

    // A listener that throws stops this call; the event stays usable.
    void Invoke(Args... args) {
        CallScope scope(*this);
        const std::size_t count = _entries.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (_entries[i].id == 0) continue;
            // A copy: the listener may add listeners, which can move the entries.
            Listener listener = _entries[i].listener;
            listener(args...);
        }
    }

private:
    struct Entry {
        ListenerId id;  // 0 once removed
        Listener listener;
    };

    struct CallScope {
        explicit CallScope(UIEvent& event) : event(event) { ++event._depth; }
        ~CallScope() {
            if (--event._depth == 0) event.Compact();
        }
        UIEvent& event;
    };

    void Compact() {
        std::erase_if(_entries, [](const Entry& entry) { return entry.id == 0; });
    }

    std::vector<Entry> _entries;
    ListenerId _nextId = 1;
    int _depth = 0;  // calls in progress; entries are erased only outside them
};
