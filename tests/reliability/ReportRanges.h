#pragma once
// The ranges every value of the game's report (coinboard --headless
// --autoplay, "game {...}") must keep, whatever the store held: money not
// below 0, upgrade levels not below 0, paid coins on their way not below 0,
// no slot holding more coins than its capacity, every coin of level 1..16.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// One line per value out of its range; empty when all are in range.
std::vector<std::string> ValuesOutOfRange(const nlohmann::json& report);
