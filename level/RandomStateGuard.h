#pragma once
// Saves the state of a generator and puts it back when the scope is left,
// by return or by exception, so the draws inside are as if never made.
#include "platform/services/Random.h"

class RandomStateGuard {
public:
    explicit RandomStateGuard(Random& random) : _random(random), _saved(random.state()) {}
    ~RandomStateGuard() { _random.SetState(_saved); }
    RandomStateGuard(const RandomStateGuard&) = delete;
    RandomStateGuard& operator=(const RandomStateGuard&) = delete;

private:
    Random& _random;
    RandomState _saved;
};
