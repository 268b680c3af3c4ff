#pragma once
// Idle objects of one component type kept for reuse, first returned first
// taken. The pool only holds handles: it never creates, activates, resets or
// destroys anything. Whoever returns an object has made it idle; whoever
// takes one prepares it. The list lives as long as the app, across scenes,
// so an entry whose object has been destroyed since (with its scene, say)
// reads as nothing when it is taken, and the take drops it.
#include <deque>

#include "platform/scene/Object.h"
#include "platform/scene/Ref.h"

template <typename T>
class PoolManager {
public:
    // The oldest returned object, or null when the list is empty or that
    // object has been destroyed. Null tells the taker to make a new one.
    static T* GetPoolObject() {
        if (Pool().empty()) return nullptr;
        Ref<T> first = Pool().front();
        Pool().pop_front();
        T* taken = first.get();
        if (taken == nullptr || taken->object().IsDestroyed()) return nullptr;
        return taken;
    }

    // Appends without a test for duplicates: an object returned twice is
    // handed out twice.
    static void AddObjectToPool(T& objectToAdd) { Pool().push_back(MakeRef(objectToAdd)); }

private:
    static std::deque<Ref<T>>& Pool() {
        static std::deque<Ref<T>> pool;
        return pool;
    }
};
