#pragma once
// The engine's pseudo-random generator: xorshift128, fully defined here so
// that one seed gives one sequence on every platform and standard library.
// The whole state can be saved and restored, so a caller can make draws
// "as if they had not happened".
#include <array>
#include <cstdint>

struct RandomState {
    std::array<std::uint32_t, 4> words{};
    bool operator==(const RandomState&) const = default;
};

class Random {
public:
    Random() { Seed(0); }

    void Seed(std::int32_t seed);
    RandomState state() const { return _state; }
    void SetState(const RandomState& state);

    // Uniform in [min, max); min when the range is empty (max <= min).
    std::int32_t Range(std::int32_t min, std::int32_t max);
    // Uniform in [min, max], both ends included; the ends may come in either order.
    float Range(float min, float max);
    // Uniform in [0, 1], both ends included.
    float Value();

private:
    std::uint32_t Next();

    RandomState _state;
};
