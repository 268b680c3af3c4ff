#pragma once
// Idle objects of one component type kept for reuse, first returned first
// taken. The pool only holds handles: it never creates, activates, resets or
// destroys anything. Whoever returns an object has made it idle; whoever
// takes one prepares it. The list lives as long as the app, across scenes,
// so an entry whose object has been destroyed since (with its scene, say)
// is dropped when a take reaches it, and the take goes on to the next one.
//
// The list is a ring over a vector that keeps its capacity, so returning and
// taking allocate nothing once the pool has been as full as it gets.
#include <cstddef>
#include <utility>
#include <vector>

#include "platform/scene/Object.h"
#include "platform/scene/Ref.h"

template <typename T>
class PoolManager {
public:
    // The oldest returned object not destroyed since, or null when there is
    // none. Null tells the taker to make a new one.
    static T* GetPoolObject() {
        Ring& ring = Pool();
        while (ring.count > 0) {
            Ref<T> first = std::move(ring.slots[ring.head]);
            ring.slots[ring.head].Reset();
            ring.head = (ring.head + 1) % ring.slots.size();
            --ring.count;
            T* taken = first.get();
            if (taken != nullptr && !taken->object().IsDestroyed()) return taken;
        }
        return nullptr;
    }

    // Appends without a test for duplicates: an object returned twice is
    // handed out twice.
    static void AddObjectToPool(T& objectToAdd) {
        Ring& ring = Pool();
        if (ring.count == ring.slots.size()) Grow(ring);
        ring.slots[(ring.head + ring.count) % ring.slots.size()] = MakeRef(objectToAdd);
        ++ring.count;
    }

private:
    struct Ring {
        std::vector<Ref<T>> slots;  // the entries from head on, wrapping round
        std::size_t head = 0;
        std::size_t count = 0;
    };

    // Twice the room, the entries laid out again from the start in order.
    static void Grow(Ring& ring) {
        std::vector<Ref<T>> larger(ring.slots.empty() ? 8 : ring.slots.size() * 2);
        for (std::size_t i = 0; i < ring.count; ++i) {
            larger[i] = std::move(ring.slots[(ring.head + i) % ring.slots.size()]);
        }
        ring.slots = std::move(larger);
        ring.head = 0;
    }

    static Ring& Pool() {
        static Ring pool;
        return pool;
    }
};
