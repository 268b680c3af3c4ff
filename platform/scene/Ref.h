#pragma once
// A handle to a scene object or component that may be destroyed while the
// handle is held. It reads as empty once the object has been removed from
// its scene (at the end of the frame in which it was destroyed).
#include <memory>

// Shared between an object and every handle to it; flips when the object goes.
struct LifeToken {
    bool alive = true;
};

template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(T* target, std::shared_ptr<LifeToken> token) : _target(target), _token(std::move(token)) {}

    T* get() const { return (_token && _token->alive) ? _target : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    void Reset() { _target = nullptr; _token.reset(); }

private:
    T* _target = nullptr;
    std::shared_ptr<LifeToken> _token;
};
