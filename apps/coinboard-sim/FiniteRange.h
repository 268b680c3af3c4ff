#pragma once
// CLI11's Range for a float option, refusing "nan" too: Range compares the
// value with its ends, and every comparison with NaN is false, so it lets
// NaN through. The message is Range's own.
#include <cmath>
#include <string>

#include <CLI/CLI.hpp>

class FiniteRange : public CLI::Validator {
public:
    FiniteRange(float min, float max) {
        const CLI::Range range(min, max);
        description(range.get_description());
        func_ = [range, min, max](std::string& input) {
            float value = 0.0f;
            if (CLI::detail::lexical_cast(input, value) && std::isnan(value))
                return "Value " + input + " not in range " + std::to_string(min) + " to " + std::to_string(max);
            return range(input);
        };
    }
};
