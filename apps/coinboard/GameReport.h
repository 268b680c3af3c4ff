#pragma once
// The running game scene's state as one JSON object, for programs that
// watch the headless autoplay run: the money, each upgrade's level as the
// game reads it with its maximum level, the paid coins still on their way,
// and every slot's capacity and stack of coin levels, from the bottom up.
#include <string>

class GameData;

std::string GameReport(const GameData& data);
