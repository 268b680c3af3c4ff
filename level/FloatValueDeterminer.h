#pragma once
// A rule for one size of a segment: a fixed value, a random value in a
// range, or a base plus a random whole number of steps. Designer data; a
// segment and the plans that override it share one by reference.
#include <cstdint>
#include <span>

#include "platform/data/Data.h"

enum class FloatDeterminationMethod : std::int32_t { Static = 0, RandomRange = 1, RandomSteps = 2 };

struct FloatValueDeterminer {
    FloatDeterminationMethod determinationMethod = FloatDeterminationMethod::Static;
    float staticValue = 5.0f;
    float randomRangeMinValue = 7.0f;  // RandomRange, both ends included
    float randomRangeMaxValue = 15.0f;
    float randomStepsBaseValue = 5.0f;  // RandomSteps: base + step * n, n in [minCount, maxCount]
    std::int32_t randomStepsMinCount = 1;
    std::int32_t randomStepsMaxCount = 2;
    float randomStepsStepValue = 5.0f;

    // One draw for the random methods, none for Static; a method value
    // outside the enumeration counts as Static. Throws LevelDataError when
    // the result is not a finite float.
    float DetermineValue() const;

    // The rule of a freshly made determiner, for segments made without one.
    static const FloatValueDeterminer& Default();
};

// The key of the range that the determiner's method draws from when it is
// written high to low ("randomRangeMaxValue", "randomStepsMaxCount"), or
// null. A range the method does not use is not looked at.
const char* ReversedRangeKey(const FloatValueDeterminer& determiner);
inline constexpr const char* kReversedRangeFault = "expected at least the range's minimum";

std::span<const EnumName<FloatDeterminationMethod>> EnumNamesOf(TypeTag<FloatDeterminationMethod>);
const FieldList<FloatValueDeterminer>& FieldsOf(TypeTag<FloatValueDeterminer>);
