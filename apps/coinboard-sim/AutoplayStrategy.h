#pragma once
// How the sim's own player chooses what to buy (see Autoplayer.h), by the
// names coinboard-sim takes on its command line.
#include <array>
#include <optional>
#include <string_view>

enum class AutoplayStrategy { Cheapest, SaveForMerges };

struct NamedStrategy {
    std::string_view name;
    AutoplayStrategy strategy;
};

// The first is the default.
inline constexpr std::array<NamedStrategy, 2> kAutoplayStrategies{{
    {"cheapest", AutoplayStrategy::Cheapest},
    {"save-for-merges", AutoplayStrategy::SaveForMerges},
}};
