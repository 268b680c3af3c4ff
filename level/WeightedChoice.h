#pragma once
// One weighted draw for designer data, whose faults (no option of positive
// weight, a weight sum beyond 32 bits) become a LevelDataError naming `what`.
#include <stdexcept>
#include <string>

#include "level/LevelDataError.h"
#include "level/RandomWeightedElementSelector.h"

template <typename T>
T ChooseWeighted(const RandomWeightedElementSelector<T>& selector, const std::string& what) {
    if (selector.isEmpty()) throw LevelDataError(what + " has no option with a positive weight");
    try {
        return selector.SelectOne();
    } catch (const std::overflow_error&) {
        throw LevelDataError(what + ": the weights add up past 2147483647");
    }
}
