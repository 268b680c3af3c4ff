/*
 * Hides the type of a callable by pairing a raw buffer with a pointer to a static table of
 * functions made for that type. The table pointer tells the state: when it is null the buffer
 * holds nothing, otherwise it holds one live object. The constructor, TakeFrom and Reset keep the
 * two in step.
 */
#pragma once
// A callable kept inside a fixed buffer of the object itself, so storing one
// never touches the heap. A callable larger than the buffer does not compile:
// capture a pointer or a reference to the larger state instead. Move-only;
// calling an empty one is a programming error.
#include <cassert>
#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

template <typename Signature, std::size_t Capacity = 48>
class InPlaceFunction;

template <typename R, typename... Args, std::size_t Capacity>
class InPlaceFunction<R(Args...), Capacity> {
public:
    InPlaceFunction() noexcept = default;
    InPlaceFunction(std::nullptr_t) noexcept {}

    // The is_same test keeps this constructor from being chosen over the move constructor for an
    // InPlaceFunction of the same type; the second test admits only callables that fit the
    // signature.
    template <typename F, typename Fn = std::decay_t<F>,
              typename = std::enable_if_t<!std::is_same_v<Fn, InPlaceFunction> &&
                                          std::is_invocable_r_v<R, Fn&, Args...>>>
    InPlaceFunction(F&& callable) {
        static_assert(sizeof(Fn) <= Capacity,
                      "InPlaceFunction: capture too large for its in-place buffer; capture a pointer or a "
                      "reference to the state instead");
        static_assert(alignof(Fn) <= alignof(std::max_align_t), "InPlaceFunction: over-aligned callable");
        // Relocation happens inside noexcept functions, where a throwing move would end the
        // program.
        static_assert(std::is_nothrow_move_constructible_v<Fn>, "InPlaceFunction: callable must move without throwing");
        ::new (static_cast<void*>(_storage)) Fn(std::forward<F>(callable));
        _ops = &kOps<Fn>;
    }

    InPlaceFunction(InPlaceFunction&& other) noexcept { TakeFrom(other); }
    InPlaceFunction& operator=(InPlaceFunction&& other) noexcept {
        // Without this test a self-move would reset the object and lose its callable.
        if (this != &other) {
            Reset();
            TakeFrom(other);
        }
        return *this;
    }
    InPlaceFunction& operator=(std::nullptr_t) noexcept {
        Reset();
        return *this;
    }
    InPlaceFunction(const InPlaceFunction&) = delete;
    InPlaceFunction& operator=(const InPlaceFunction&) = delete;
    ~InPlaceFunction() { Reset(); }

    explicit operator bool() const noexcept { return _ops != nullptr; }

    R operator()(Args... args) {
        assert(_ops != nullptr && "calling an empty InPlaceFunction");
        return _ops->invoke(_storage, std::forward<Args>(args)...);
    }

    void Reset() noexcept {
        if (_ops) _ops->destroy(_storage);
        _ops = nullptr;
    }

private:
    struct Ops {
        // Args&& hands by-value arguments on by reference, which saves one move on the way to the
        // callable.
        R (*invoke)(void* storage, Args&&... args);
        void (*relocate)(void* to, void* from) noexcept;  // moves into `to`, then destroys `from`
        void (*destroy)(void* storage) noexcept;
    };

    template <typename Fn>
    static constexpr Ops kOps{
        [](void* storage, Args&&... args) -> R { return (*static_cast<Fn*>(storage))(std::forward<Args>(args)...); },
        [](void* to, void* from) noexcept {
            ::new (to) Fn(std::move(*static_cast<Fn*>(from)));
            static_cast<Fn*>(from)->~Fn();
        },
        [](void* storage) noexcept { static_cast<Fn*>(storage)->~Fn(); },
    };

    // Expects this object to be empty, or its callable would be overwritten without being
    // destroyed. Clearing other._ops matters as much: relocate has already destroyed the source,
    // and a later Reset would destroy it again.
    void TakeFrom(InPlaceFunction& other) noexcept {
        if (!other._ops) return;
        other._ops->relocate(_storage, other._storage);
        _ops = std::exchange(other._ops, nullptr);
    }

    alignas(std::max_align_t) unsigned char _storage[Capacity];
    const Ops* _ops = nullptr;
};
