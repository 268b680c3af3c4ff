/*
 * Computes a segment size from a designer's rule and describes that rule to the data loader.
 * DetermineValue picks the formula by method and passes each result through FiniteFloat, which
 * throws instead of letting an infinity or NaN through. ReversedRangeKey looks at the same method
 * and names the faulty key of its range.
 */
#include "level/FloatValueDeterminer.h"

#include <cmath>
#include <limits>
#include <string>

#include "level/FloatRange.h"
#include "level/LevelDataError.h"
#include "level/RangeInt.h"

namespace {

// Takes a double so that the range is tested before narrowing; converting a double beyond float's
// range is undefined behaviour.
float FiniteFloat(double value) {
    if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max())
        throw LevelDataError("a size rule gives " + std::to_string(value) + ", which is not a finite float");
    return static_cast<float>(value);
}

}  // namespace

float FloatValueDeterminer::DetermineValue() const {
    switch (determinationMethod) {
        case FloatDeterminationMethod::RandomRange:
            // Ends that are finite can still fail here: -3e38 to 3e38 spans 6e38, more than a
            // float holds.
            return FiniteFloat(FloatRange(randomRangeMinValue, randomRangeMaxValue).RandomValue());
        case FloatDeterminationMethod::RandomSteps: {
            const std::int32_t steps = RangeInt(randomStepsMinCount, randomStepsMaxCount).RandomValue();
            // Worked out in double, since a float cannot hold every 32-bit step count exactly.
            // With the default fields, steps is 1 or 2 and the result 5 + 5 * 1 = 10 or 5 + 5 * 2
            // = 15.
            return FiniteFloat(static_cast<double>(randomStepsBaseValue) +
                               static_cast<double>(randomStepsStepValue) * static_cast<double>(steps));
        }
        case FloatDeterminationMethod::Static:
            break;
    }
    // Static and values outside the enumeration both arrive here.
    return FiniteFloat(staticValue);
}

const FloatValueDeterminer& FloatValueDeterminer::Default() {
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    static const FloatValueDeterminer rule;
    return rule;
}

const char* ReversedRangeKey(const FloatValueDeterminer& determiner) {
    switch (determiner.determinationMethod) {
        case FloatDeterminationMethod::RandomRange:
            // Equal ends are no fault: 7 to 7 gives null, 15 to 7 gives the key.
            return determiner.randomRangeMinValue > determiner.randomRangeMaxValue ? "randomRangeMaxValue" : nullptr;
        case FloatDeterminationMethod::RandomSteps:
            return determiner.randomStepsMinCount > determiner.randomStepsMaxCount ? "randomStepsMaxCount" : nullptr;
        case FloatDeterminationMethod::Static: break;
    }
    return nullptr;
}

std::span<const EnumName<FloatDeterminationMethod>> EnumNamesOf(TypeTag<FloatDeterminationMethod>) {
    static constexpr EnumName<FloatDeterminationMethod> names[] = {
        {"Static", FloatDeterminationMethod::Static},
        {"RandomRange", FloatDeterminationMethod::RandomRange},
        {"RandomSteps", FloatDeterminationMethod::RandomSteps},
    };
    return names;
}

const FieldList<FloatValueDeterminer>& FieldsOf(TypeTag<FloatValueDeterminer>) {
    // ReversedRangeKey returns two of these keys as plain strings, so renaming one here means
    // renaming it there too.
    static const FieldList<FloatValueDeterminer> fields{
        Optional("determinationMethod", &FloatValueDeterminer::determinationMethod),
        Optional("staticValue", &FloatValueDeterminer::staticValue),
        Optional("randomRangeMinValue", &FloatValueDeterminer::randomRangeMinValue),
        Optional("randomRangeMaxValue", &FloatValueDeterminer::randomRangeMaxValue),
        Optional("randomStepsBaseValue", &FloatValueDeterminer::randomStepsBaseValue),
        Optional("randomStepsMinCount", &FloatValueDeterminer::randomStepsMinCount),
        Optional("randomStepsMaxCount", &FloatValueDeterminer::randomStepsMaxCount),
        Optional("randomStepsStepValue", &FloatValueDeterminer::randomStepsStepValue),
    };
    return fields;
}
