#pragma once
// Who plays for the sim, by the names coinboard-sim takes with --autoplay
// --strategy NAME: the sim's own player with one of its ways of choosing
// what to buy (see Autoplayer.h), or the model of a new person (see
// HumanPlayer.h).
#include <array>
#include <optional>
#include <string_view>

enum class AutoplayStrategy { Cheapest, SaveForMerges, Human };

struct NamedStrategy {
    std::string_view name;
    AutoplayStrategy strategy;
};

// The first is the default.
inline constexpr std::array<NamedStrategy, 3> kAutoplayStrategies{{
    {"cheapest", AutoplayStrategy::Cheapest},
    {"save-for-merges", AutoplayStrategy::SaveForMerges},
    {"human", AutoplayStrategy::Human},
}};
