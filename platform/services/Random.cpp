#include "platform/services/Random.h"

void Random::Seed(std::int32_t seed) {
    // Each word follows from the one before by the multiplier of the classic
    // 32-bit Mersenne Twister initialisation, so nearby seeds diverge at once.
    std::uint32_t word = static_cast<std::uint32_t>(seed);
    for (std::uint32_t i = 0; i < 4; ++i) {
        _state.words[i] = word;
        word = 1812433253u * (word ^ (word >> 30)) + i + 1;
    }
    // xorshift128 never leaves the all-zero state.
    if (_state.words == std::array<std::uint32_t, 4>{}) _state.words[3] = 1;
}

void Random::SetState(const RandomState& state) {
    _state = state;
    if (_state.words == std::array<std::uint32_t, 4>{}) _state.words[3] = 1;
}

std::uint32_t Random::Next() {
    auto& s = _state.words;
    std::uint32_t t = s[0] ^ (s[0] << 11);
    s[0] = s[1];
    s[1] = s[2];
    s[2] = s[3];
    s[3] = (s[3] ^ (s[3] >> 19)) ^ (t ^ (t >> 8));
    return s[3];
}

std::int32_t Random::Range(std::int32_t min, std::int32_t max) {
    if (max <= min) return min;
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    return static_cast<std::int32_t>(min + static_cast<std::int64_t>(Next() % span));
}

float Random::Value() {
    // 23 bits over 2^23 - 1, so both 0 and 1 can come out.
    return static_cast<float>(Next() & 0x7FFFFFu) / 8388607.0f;
}

float Random::Range(float min, float max) {
    const float unit = Value();
    const float value = min + (max - min) * unit;
    // Rounding must not step outside the closed range.
    const float lo = min < max ? min : max;
    const float hi = min < max ? max : min;
    return value < lo ? lo : (value > hi ? hi : value);
}
